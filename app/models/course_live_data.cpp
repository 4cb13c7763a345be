/*
 * Reads and writes live classes through one field table, and builds a class from the few facts of
 * a chat message. The table weaves the header's key lists with the typed members, in the order the
 * struct declares them. A class built from a chat bypasses the table, and what the message does
 * not give keeps its default.
 */
#include "app/models/course_live_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

std::vector<json::Field<CourseLiveData>> courseLiveFields() {
// Each expansion ends in a comma, so a list runs straight into the next brace; a second comma
// between them would not compile.
#define VELMORA_COURSE_LIVE_FIELD(field, key) {key, &CourseLiveData::field},
    return {VELMORA_COURSE_LIVE_HEAD(VELMORA_COURSE_LIVE_FIELD){"livestream_links",
                                                                &CourseLiveData::livestreamLinks},
            {"low_latency_enabled", &CourseLiveData::lowLatencyEnabled},
            VELMORA_COURSE_LIVE_AFTER_LOW_LATENCY(VELMORA_COURSE_LIVE_FIELD){"download_links",
                                                                             &CourseLiveData::downloadLinks},
            {"links", &CourseLiveData::links},
            VELMORA_COURSE_LIVE_MIDDLE(VELMORA_COURSE_LIVE_FIELD){"encrypted_links",
                                                                  &CourseLiveData::encryptedLinks},
            {"embed_url", &CourseLiveData::embedUrl},
            {"video_player_url", &CourseLiveData::videoPlayerUrl},
            {"video_player_token", &CourseLiveData::videoPlayerToken},
            {"cookie_key", &CourseLiveData::cookieKey},
            {"cookie_value", &CourseLiveData::cookieValue},
            VELMORA_COURSE_LIVE_TAIL(VELMORA_COURSE_LIVE_FIELD)};
#undef VELMORA_COURSE_LIVE_FIELD
}

const json::Fields<CourseLiveData> kCourseLiveDataFields{"live class", courseLiveFields()};

// Keeps three states apart: true and false become JSON booleans, while none stays absent.
CourseLiveData::Value flagValue(const std::optional<bool>& flag) {
    return flag ? CourseLiveData::Value(*flag) : std::nullopt;
}

}  // namespace

CourseLiveData CourseLiveData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseLiveDataFields.read(map);
}

nlohmann::ordered_json CourseLiveData::toJson() const { return kCourseLiveDataFields.write(*this); }

CourseLiveData CourseLiveData::fromChat(const ChatFields& chat) {
    CourseLiveData live;
    // The message carries one identifier, which fills both id and videoId.
    live.id = chat.videoId;
    live.videoId = chat.videoId;
    live.thumbnail = chat.image;
    live.courseId = chat.courseId;
    live.chatStatus = chat.readStatus;
    live.ytFlag = flagValue(chat.ytFlag);
    live.folderWiseCourse = flagValue(chat.folderWiseCourse);
    // These four are present with the value false, so toJson writes false for them, where an
    // untouched Value member gives null.
    live.isPremiere = false;
    live.saveFlag = false;
    live.liveRewindEnable = false;
    live.isPurchased = false;
    return live;
}

}  // namespace app
