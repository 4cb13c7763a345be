/*
 * Converts the upload-address reply in both directions through one table of keys and members; the
 * nested "data" object is handled as a PresignedUrlData.
 */
#include "app/models/presigned_url_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only the "data" row carries json::omittedWhenAbsent, so that is the key that disappears from the
// written object when unset.
const json::Fields<PresignedUrlResponseModel> kPresignedUrlResponseModelFields{
    "upload address reply",
    {
        {"status", &PresignedUrlResponseModel::status},
        {"data", &PresignedUrlResponseModel::data, json::omittedWhenAbsent},
        {"msg", &PresignedUrlResponseModel::msg},
    }};

}  // namespace

PresignedUrlResponseModel PresignedUrlResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kPresignedUrlResponseModelFields.read(map);
}

nlohmann::ordered_json PresignedUrlResponseModel::toJson() const {
    return kPresignedUrlResponseModelFields.write(*this);
}

}  // namespace app
