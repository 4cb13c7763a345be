/*
 * Converts a group chat's pinned message between JSON and its struct through one table for both
 * directions.
 */
#include "app/models/pinned_comment.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The three plain texts are marked to keep their default, since a std::string has no absent state;
// "userComment" is an optional and can show absence itself, so it needs no mark.
const json::Fields<PinnedComment> kPinnedCommentFields{
    "pinned comment",
    {
        {"postedAt", &PinnedComment::postedAt},
        {"userId", &PinnedComment::userId},
        {"userName", &PinnedComment::userName},
        {"pinstatus", &PinnedComment::pinstatus},
        {"image", &PinnedComment::image, json::keepsDefault},
        {"userComment", &PinnedComment::userComment},
        {"type", &PinnedComment::type, json::keepsDefault},
        {"userFlag", &PinnedComment::userFlag},
        {"url", &PinnedComment::url, json::keepsDefault},
    }};

}  // namespace

PinnedComment PinnedComment::fromJson(const nlohmann::ordered_json& map) {
    return kPinnedCommentFields.read(map);
}

nlohmann::ordered_json PinnedComment::toJson() const { return kPinnedCommentFields.write(*this); }

}  // namespace app
