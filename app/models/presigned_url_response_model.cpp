#include "app/models/presigned_url_response_model.h"

#include "app/models/json_read.h"

namespace app {

PresignedUrlResponseModel PresignedUrlResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "upload address reply");
    PresignedUrlResponseModel reply;
    reply.status = json::optInteger(map, "status");
    if (const json::Json* data = json::member(map, "data"))
        reply.data = PresignedUrlData::fromJson(*data);
    reply.msg = json::optText(map, "msg");
    return reply;
}

nlohmann::ordered_json PresignedUrlResponseModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status ? json::Json(*status) : json::Json());
    if (data)
        json::appendMember(out, "data", data->toJson());
    json::appendMember(out, "msg", json::textOrNull(msg));
    return out;
}

}  // namespace app
