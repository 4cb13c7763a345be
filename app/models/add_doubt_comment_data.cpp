#include "app/models/add_doubt_comment_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

AddDoubtCommentData AddDoubtCommentData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "add doubt comment data");
    AddDoubtCommentData record;
    record.id = json::requireText(map, "id");
    record.doubtId = json::requireText(map, "doubt_id");
    record.comment = json::requireText(map, "comment");
    record.userId = json::requireText(map, "user_id");
    record.userName = json::requireText(map, "user_name");
    record.image = json::requireText(map, "image");
    record.status = json::requireText(map, "status");
    record.timestamp = json::requireText(map, "timestamp");
    record.datetime = json::requireDateTime(map, "datetime");
    return record;
}

nlohmann::ordered_json AddDoubtCommentData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "doubt_id", doubtId);
    json::appendMember(out, "comment", comment);
    json::appendMember(out, "user_id", userId);
    json::appendMember(out, "user_name", userName);
    json::appendMember(out, "image", image);
    json::appendMember(out, "status", status);
    json::appendMember(out, "timestamp", timestamp);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    return out;
}

}  // namespace app
