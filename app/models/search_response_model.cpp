#include "app/models/search_response_model.h"

#include <array>

#include "app/models/json_read.h"

namespace app {
namespace {

using Member = SearchResponseModel::Entries SearchResponseModel::*;

// The lists in the order the writer emits them.
constexpr std::array<std::pair<const char*, Member>, 7> kLists{{
    {"courses", &SearchResponseModel::courses},
    {"courses_with_folder", &SearchResponseModel::coursesWithFolder},
    {"test_series", &SearchResponseModel::testSeries},
    {"products", &SearchResponseModel::products},
    {"notes2", &SearchResponseModel::notes2},
    {"notes", &SearchResponseModel::notes},
    {"quiz_series", &SearchResponseModel::quizSeries},
}};

}  // namespace

SearchResponseModel SearchResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "search response");
    SearchResponseModel record;
    record.status = json::optInteger(map, "status");
    for (const auto& [key, member] : kLists) {
        if (!json::member(map, key)) continue;
        std::vector<json::Json> entries;
        for (const json::Json& entry : json::requireArray(map, key)) entries.push_back(json::requireObjectValue(entry, key));
        record.*member = std::move(entries);
    }
    return record;
}

nlohmann::ordered_json SearchResponseModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status ? json::Json(*status) : json::Json(nullptr));
    for (const auto& [key, member] : kLists)
        if (const Entries& entries = this->*member) json::appendMember(out, key, json::Json(*entries));
    return out;
}

}  // namespace app
