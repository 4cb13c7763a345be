/*
 * Reads item members whose JSON type may vary as plain text, tests them for blankness and
 * deciphers them. The methods build on one text form, so a number 0 and a text "0" compare alike
 * in the routers.
 */
#include "app/blocs/player/content_fields.h"

#include "app/api/security.h"
#include "app/models/course_record_data.h"
#include "app/models/json_read.h"
#include "app/models/video_player_model.h"

namespace app {

// An absent member becomes "null", so comparing it with "0" or "1" fails without a separate check.
std::string ContentFields::text(const Value& value) { return value ? json::textForm(*value) : "null"; }

std::optional<std::string> ContentFields::optText(const Value& value) {
    if (!value) return std::nullopt;
    return json::textForm(*value);
}

bool ContentFields::isBlank(const Value& value) {
    return !value || QString::fromStdString(json::textForm(*value)).trimmed().isEmpty();
}

QString ContentFields::decipher(const Value& value) {
    if (isBlank(value)) return QString();
    return Security::decrypt(QString::fromStdString(json::textForm(*value)));
}

bool ContentFields::validateDownloadLinks(const CourseRecordData& item) {
    const auto unusable = [](const Value& link) {
        // Blankness comes first, because `text` would turn an absent link into "null", which
        // neither comparison below catches.
        if (isBlank(link)) return true;
        const std::string form = text(link);
        return form == "0" || form == "'";
    };
    return unusable(item.downloadLink) || unusable(item.downloadLink2);
}

VideoPlayerModel ContentFields::videoModel(const CourseRecordData& item, std::string url) {
    VideoPlayerModel model;
    model.id = optText(item.id);
    model.courseId = optText(item.courseId);
    model.ytFlag = optText(item.ytFlag);
    // The chat id is filled from the recording schedule member.
    model.chatId = optText(item.recordingSchedule);
    model.videoId = optText(item.videoId);
    model.url = std::move(url);
    model.title = optText(item.title);
    model.image = optText(item.thumbnail);
    return model;
}

}  // namespace app
