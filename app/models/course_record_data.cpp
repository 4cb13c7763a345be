/*
 * Reads and writes content items through one field table, and makes items from audio classes and
 * free recorded classes. The header's key lists feed both the table and the log text, so
 * reordering them also changes what toString shows. Values stay JSON until they are compared or
 * printed, when textForm turns them into text.
 */
#include "app/models/course_record_data.h"

#include "app/models/audio_data.h"
#include "app/models/free_course_recorded_data.h"
#include "app/models/json_fields.h"

namespace app {
namespace {

std::string shown(const CourseRecordData::Value& value) { return value ? json::textForm(*value) : "null"; }

// The header's key lists give the members kept as sent; the typed members sit between them.
std::vector<json::Field<CourseRecordData>> courseRecordFields() {
#define VELMORA_COURSE_RECORD_FIELD(field, key) {key, &CourseRecordData::field},
    // Each list expansion ends in its own comma, so the next brace follows directly. The readOnly
    // entry is left out on writing, so an item rebuilt from its own JSON has no purchase mark and
    // counts as not bought.
    return {
        VELMORA_COURSE_RECORD_HEAD(VELMORA_COURSE_RECORD_FIELD){"livestream_links",
                                                                &CourseRecordData::livestreamLinks},
        {"low_latency_enabled", &CourseRecordData::lowLatencyEnabled},
        VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(VELMORA_COURSE_RECORD_FIELD){
            "download_links", &CourseRecordData::downloadLinks, json::keepsDefault},
        {"links", &CourseRecordData::links},
        {"encrypted_links", &CourseRecordData::encryptedLinks, json::keepsDefault},
        VELMORA_COURSE_RECORD_TAIL(VELMORA_COURSE_RECORD_FIELD){
            "is_purchased", &CourseRecordData::isPurchased, json::readOnly},
    };
#undef VELMORA_COURSE_RECORD_FIELD
}

const json::Fields<CourseRecordData> kCourseRecordDataFields{"content item", courseRecordFields()};

}  // namespace

CourseRecordData CourseRecordData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordDataFields.read(map);
}

nlohmann::ordered_json CourseRecordData::toJson() const { return kCourseRecordDataFields.write(*this); }

CourseRecordData CourseRecordData::fromAudioData(const AudioData& audio) {
    CourseRecordData item;
    // An audio class without an id leaves the item's id absent.
    if (audio.id) item.id = nlohmann::ordered_json(*audio.id);
    return item;
}

CourseRecordData CourseRecordData::fromFreeCourseRecordedData(const FreeCourseRecordedData& item) {
    using Json = nlohmann::ordered_json;
    CourseRecordData record;
    record.id = Json(item.id);
    record.title = Json(item.title);
    record.materialType = Json(item.materialType);
    record.fileLink = Json(item.fileLink);
    record.thumbnail = Json(item.thumbnail);
    record.liveStatus = Json(item.liveStatus);
    record.subject = Json(item.subject);
    record.topic = Json(item.topic);
    record.concept_ = Json(item.concept_);
    record.section = Json(item.section);
    record.pdfLink = Json(item.fileLink);
    record.dateAndTime = Json(item.dateAndTime);
    record.downloadLink = Json(item.downloadLink);
    record.recordingSchedule = Json(item.recordingSchedule);
    record.saveFlag = Json(item.saveFlag);
    return record;
}

// A missing free flag gives false, while a missing purchase mark counts as not bought. Free flag
// "2" with no mark, or with "0", is a preview; with "1" it is not.
bool CourseRecordData::isPreviewEnabled() const {
    return freeFlag && json::textForm(*freeFlag) == "2" &&
           !(isPurchased && json::textForm(*isPurchased) == "1");
}

// Prints the id first and testTitleId last, out of list order. With nothing set, the text begins
// "Course Record Data(id: null, vexelVersion: null, parentId: null".
std::string CourseRecordData::toString() const {
    std::string text = "Course Record Data(id: " + shown(id);
    bool shownRange = false;
    auto add = [&](std::string_view name, const std::string& value) {
        // The field concept_ is printed as concept.
        if (name.ends_with('_')) name.remove_suffix(1);
        // Opens the range before the check below, so vexelVersion itself is shown while
        // studyMaterialLink ahead of it is not.
        if (name == "vexelVersion") shownRange = true;
        // A meeting's password is a secret: no text form shows it.
        if (!shownRange || name == "id" || name == "testTitleId" || name == "meetingPassword") return;
        text += ", ";
        text += std::string(name);
        text += ": ";
        text += value;
        // Closes the range after the append, so videoKey is the last list member shown. The player
        // token and cookie members follow it in the list and stay out; moved ahead of it, they
        // would reach the log.
        if (name == "videoKey") shownRange = false;
    };
// The label is the C++ field name, so the log reads parentId and not the JSON key "parent_id".
#define SHOW_VALUE(field, key) add(#field, shown(field));
    VELMORA_COURSE_RECORD_HEAD(SHOW_VALUE)
    add("livestreamLinks", json::listToJson(livestreamLinks).dump());
    add("lowLatencyEnabled", lowLatencyEnabled ? "true" : "false");
    VELMORA_COURSE_RECORD_AFTER_LOW_LATENCY(SHOW_VALUE)
    add("downloadLinks", json::listToJson(downloadLinks).dump());
    add("links", json::Json(links).dump());
    add("encryptedLinks", json::listToJson(encryptedLinks).dump());
    VELMORA_COURSE_RECORD_TAIL(SHOW_VALUE)
#undef SHOW_VALUE
    text += ", testTitleId: " + shown(testTitleId) + ")";
    return text;
}

}  // namespace app
