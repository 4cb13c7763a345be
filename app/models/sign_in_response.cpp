#include "app/models/sign_in_response.h"

#include "app/models/json_read.h"
#include "app/models/json_read_error.h"

namespace app {

SignInResponse SignInResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "login answer");
    SignInResponse answer;
    const std::optional<std::int64_t> status = json::optInteger(map, "status");
    if (!status) throw JsonReadError("type error: \"status\" must be an integer, but it is missing");
    answer.status = *status;
    answer.message = json::requireText(map, "message");
    if (const json::Json* data = json::member(map, "data")) answer.data = SignInData::fromJson(*data);
    return answer;
}

nlohmann::ordered_json SignInResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", data ? data->toJson() : json::Json());
    return out;
}

}  // namespace app
