/*
 * Reads a whole search reply in one pass and writes it back. Courses, test series, products and
 * quiz series are parsed into their records at once, while the two notes lists go through a codec
 * that checks their shape and keeps the JSON.
 */
#include "app/models/search_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each entry must be an object; it is kept whole until its record reads it.
constexpr json::Codec<SearchResponseModel::Entries> kSearchEntriesCodec{
    [](const json::Json& map, std::string_view key) -> SearchResponseModel::Entries {
        // An absent key and an empty list stay apart: no "notes" gives nullopt, while "notes": []
        // gives a present vector with no entries.
        if (!json::member(map, key)) return std::nullopt;
        std::vector<json::Json> entries;
        // One entry that is not an object fails the list instead of being skipped, and the whole
        // reply with it.
        for (const json::Json& entry : json::requireArray(map, key))
            entries.push_back(json::requireObjectValue(entry, key));
        return entries;
    },
    [](const SearchResponseModel::Entries& entries) {
        // Null stands for an unset list; the rows using this codec also omit the key in that case.
        return entries ? json::Json(*entries) : json::Json();
    }};

// A list the reply lacks stays unset and is left out when written.
const json::Fields<SearchResponseModel> kSearchResponseModelFields{
    "search response",
    {
        {"status", &SearchResponseModel::status},
        {"courses", &SearchResponseModel::courses, json::omittedWhenAbsent},
        {"courses_with_folder", &SearchResponseModel::coursesWithFolder, json::omittedWhenAbsent},
        {"test_series", &SearchResponseModel::testSeries, json::omittedWhenAbsent},
        {"products", &SearchResponseModel::products, json::omittedWhenAbsent},
        {"notes2", &SearchResponseModel::notes2, kSearchEntriesCodec, json::omittedWhenAbsent},
        {"notes", &SearchResponseModel::notes, kSearchEntriesCodec, json::omittedWhenAbsent},
        {"quiz_series", &SearchResponseModel::quizSeries, json::omittedWhenAbsent},
    }};

}  // namespace

SearchResponseModel SearchResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kSearchResponseModelFields.read(map);
}

nlohmann::ordered_json SearchResponseModel::toJson() const { return kSearchResponseModelFields.write(*this); }

}  // namespace app
