/*
 * Maps the two addresses to and from JSON through one table, so reading and writing share the same
 * keys and a key renamed in a row changes both directions.
 */
#include "app/models/presigned_url_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<PresignedUrlData> kPresignedUrlDataFields{
    "presigned address",
    {
        {"presignedUrl", &PresignedUrlData::presignedUrl},
        {"actualUrl", &PresignedUrlData::actualUrl},
    }};

}  // namespace

PresignedUrlData PresignedUrlData::fromJson(const nlohmann::ordered_json& map) {
    return kPresignedUrlDataFields.read(map);
}

nlohmann::ordered_json PresignedUrlData::toJson() const { return kPresignedUrlDataFields.write(*this); }

}  // namespace app
