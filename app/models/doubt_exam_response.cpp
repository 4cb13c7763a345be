#include "app/models/doubt_exam_response.h"

#include "app/models/json_list.h"

namespace app {

DoubtExamResponse DoubtExamResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt exam response");
    DoubtExamResponse record;
    record.status = json::requireInteger(map, "status");
    record.msg = json::requireText(map, "msg");
    record.data = json::requireListOf<DoubtExamData>(map, "data");
    record.message = json::requireText(map, "message");
    return record;
}

nlohmann::ordered_json DoubtExamResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "msg", msg);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "message", message);
    return out;
}

}  // namespace app
