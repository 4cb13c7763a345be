#include "app/models/course_record_data.h"

#include "app/models/json_read.h"

namespace app {
namespace {

template <typename Record>
std::vector<Record> readRecords(const json::Json& list) {
    std::vector<Record> out;
    out.reserve(list.size());
    for (const json::Json& item : list) out.push_back(Record::fromJson(item));
    return out;
}

template <typename Record>
json::Json writeRecords(const std::vector<Record>& records) {
    json::Json out = json::Json::array();
    for (const Record& r : records) out.push_back(r.toJson());
    return out;
}

std::string shown(const CourseRecordData::Value& value) { return value ? json::textForm(*value) : "null"; }

}  // namespace

CourseRecordData CourseRecordData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "content item");
    CourseRecordData r;
#define READ_VALUE(field, key) r.field = json::optValue(map, key);
    VELMORA_COURSE_RECORD_HEAD(READ_VALUE)
    r.livestreamLinks = readRecords<CourseRecordedLiveStreamLink>(json::requireArray(map, "livestream_links"));
    r.lowLatencyEnabled = json::requireBool(map, "low_latency_enabled");
    VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(READ_VALUE)
    if (const json::Json* downloads = json::member(map, "download_links")) {
        if (!downloads->is_array()) throw JsonReadError("type error: \"download_links\" must be a list");
        r.downloadLinks = readRecords<CourseRecordedDownloadLink>(*downloads);
    }
    const json::Json& links = json::requireArray(map, "links");
    r.links.assign(links.begin(), links.end());
    VELMORA_COURSE_RECORD_TAIL(READ_VALUE)
    r.isPurchased = json::optValue(map, "is_purchased");
#undef READ_VALUE
    return r;
}

nlohmann::ordered_json CourseRecordData::toJson() const {
    json::Json out = json::Json::object();
#define WRITE_VALUE(field, key) json::appendMember(out, key, json::valueOrNull(field));
    VELMORA_COURSE_RECORD_HEAD(WRITE_VALUE)
    json::appendMember(out, "livestream_links", writeRecords(livestreamLinks));
    json::appendMember(out, "low_latency_enabled", lowLatencyEnabled);
    VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(WRITE_VALUE)
    json::appendMember(out, "download_links", writeRecords(downloadLinks));
    json::appendMember(out, "links", json::Json(links));
    VELMORA_COURSE_RECORD_TAIL(WRITE_VALUE)
#undef WRITE_VALUE
    return out;
}

bool CourseRecordData::isPreviewEnabled() const {
    return freeFlag && json::textForm(*freeFlag) == "2" && !(isPurchased && json::textForm(*isPurchased) == "1");
}

std::string CourseRecordData::toString() const {
    std::string text = "Course Record Data(id: " + shown(id);
    bool shownRange = false;
    auto add = [&](std::string_view name, const std::string& value) {
        if (name.ends_with('_')) name.remove_suffix(1);
        if (name == "vexelVersion") shownRange = true;
        if (!shownRange || name == "id" || name == "testTitleId") return;
        text += ", ";
        text += std::string(name);
        text += ": ";
        text += value;
        if (name == "videoKey") shownRange = false;
    };
#define SHOW_VALUE(field, key) add(#field, shown(field));
    VELMORA_COURSE_RECORD_HEAD(SHOW_VALUE)
    add("livestreamLinks", writeRecords(livestreamLinks).dump());
    add("lowLatencyEnabled", lowLatencyEnabled ? "true" : "false");
    VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(SHOW_VALUE)
    add("downloadLinks", writeRecords(downloadLinks).dump());
    add("links", json::Json(links).dump());
    VELMORA_COURSE_RECORD_TAIL(SHOW_VALUE)
#undef SHOW_VALUE
    text += ", testTitleId: " + shown(testTitleId) + ")";
    return text;
}

}  // namespace app
