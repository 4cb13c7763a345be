#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace classic_test {

using Json = nlohmann::ordered_json;

// A reply envelope with the members a test names.
inline Json reply(Json data, bool withMsg = true, bool withTotal = true) {
    Json out{{"status", 200}};
    if (withMsg) out["msg"] = "ok";
    out["data"] = std::move(data);
    out["message"] = "ok";
    if (withTotal) out["total"] = 0;
    return out;
}

// A content item as the lists send it, with `extra` laid over.
inline Json item(const std::string& id, Json extra = Json::object()) {
    Json out{{"id", id},
             {"Title", "Item " + id},
             {"low_latency_enabled", false},
             {"livestream_links", Json::array()},
             {"links", Json::array()}};
    for (auto& [key, value] : extra.items()) out[key] = value;
    return out;
}

// A live class as the live lists send it, with `extra` laid over.
inline Json liveClass(const std::string& id, Json extra = Json::object()) {
    Json out{{"id", id},
             {"Title", "Class " + id},
             {"course_id", "61"},
             {"livestream_links", Json::array()},
             {"low_latency_enabled", false},
             {"download_links", Json::array()},
             {"links", Json::array()},
             {"encrypted_links", Json::array()},
             {"date_and_time", "2026-12-20 10:00"},
             {"thumbnail", ""},
             {"video_id", ""}};
    for (auto& [key, value] : extra.items()) out[key] = value;
    return out;
}

}  // namespace classic_test
