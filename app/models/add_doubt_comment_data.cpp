/*
 * Converts one doubt comment between JSON and its struct through a single table of keys and
 * members, which fromJson reads by and toJson writes by.
 */
#include "app/models/add_doubt_comment_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// A renamed key is changed here once and holds for both directions. The datetime member is a
// QDateTime, while timestamp beside it stays plain text.
const json::Fields<AddDoubtCommentData> kAddDoubtCommentDataFields{
    "add doubt comment data",
    {
        {"id", &AddDoubtCommentData::id},
        {"doubt_id", &AddDoubtCommentData::doubtId},
        {"comment", &AddDoubtCommentData::comment},
        {"user_id", &AddDoubtCommentData::userId},
        {"user_name", &AddDoubtCommentData::userName},
        {"image", &AddDoubtCommentData::image},
        {"status", &AddDoubtCommentData::status},
        {"timestamp", &AddDoubtCommentData::timestamp},
        {"datetime", &AddDoubtCommentData::datetime},
    }};

}  // namespace

AddDoubtCommentData AddDoubtCommentData::fromJson(const nlohmann::ordered_json& map) {
    return kAddDoubtCommentDataFields.read(map);
}

nlohmann::ordered_json AddDoubtCommentData::toJson() const { return kAddDoubtCommentDataFields.write(*this); }

}  // namespace app
