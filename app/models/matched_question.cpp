/*
 * Maps a matched question to and from JSON through one table that both directions share, so a key
 * or member changed there changes reading and writing together.
 */
#include "app/models/matched_question.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Plain text members with no codec named, unlike optional ones; the label names the record.
const json::Fields<MatchedQuestion> kMatchedQuestionFields{
    "matched question",
    {
        {"question_id", &MatchedQuestion::question_id},
        {"ocr_text", &MatchedQuestion::ocr_text},
        {"subject", &MatchedQuestion::subject},
        {"chapter", &MatchedQuestion::chapter},
        {"resource_type", &MatchedQuestion::resource_type},
    }};

}  // namespace

MatchedQuestion MatchedQuestion::fromJson(const nlohmann::ordered_json& map) {
    return kMatchedQuestionFields.read(map);
}

nlohmann::ordered_json MatchedQuestion::toJson() const { return kMatchedQuestionFields.write(*this); }

}  // namespace app
