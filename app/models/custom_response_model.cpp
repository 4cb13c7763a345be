#include "app/models/custom_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The generic reply takes "message" whenever the key is there (a null one as the empty text), and
// "msg" only when it is not.
constexpr json::Codec<std::string> kCustomReplyMessageCodec{
    [](const json::Json& map, std::string_view key) {
        const std::string_view from = map.contains(key) ? key : std::string_view("msg");
        return json::optText(map, from).value_or(std::string());
    },
    &json::asJson<std::string>};

const json::Fields<CustomResponseModel> kCustomResponseModelFields{
    "reply",
    {
        {"status", &CustomResponseModel::status},
        {"message", &CustomResponseModel::message, kCustomReplyMessageCodec},
        {"data", &CustomResponseModel::data},
    }};

}  // namespace

CustomResponseModel CustomResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kCustomResponseModelFields.read(map);
}

nlohmann::ordered_json CustomResponseModel::toJson() const { return kCustomResponseModelFields.write(*this); }

}  // namespace app
