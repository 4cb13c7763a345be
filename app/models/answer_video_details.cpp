/*
 * Converts the answer video of a photo doubt between JSON and its struct, with one table of keys
 * and members serving both directions.
 */
#include "app/models/answer_video_details.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Keys and members share their names except "class", a C++ keyword, which maps to class_. The
// members is_answered, is_text_answered and answer_id are integers and the others text, so a new
// entry must point at a member of the kind the server sends.
const json::Fields<AnswerVideoDetails> kAnswerVideoDetailsFields{
    "answer video details",
    {
        {"view_id", &AnswerVideoDetails::view_id},
        {"question_id", &AnswerVideoDetails::question_id},
        {"ocr_text", &AnswerVideoDetails::ocr_text},
        {"is_answered", &AnswerVideoDetails::is_answered},
        {"is_text_answered", &AnswerVideoDetails::is_text_answered},
        {"subject", &AnswerVideoDetails::subject},
        {"chapter", &AnswerVideoDetails::chapter},
        {"class", &AnswerVideoDetails::class_},
        {"video_language", &AnswerVideoDetails::video_language},
        {"answer_id", &AnswerVideoDetails::answer_id},
        {"answer_video", &AnswerVideoDetails::answer_video},
        {"video_url_prefix", &AnswerVideoDetails::video_url_prefix},
        {"text_solution", &AnswerVideoDetails::text_solution},
    }};

}  // namespace

AnswerVideoDetails AnswerVideoDetails::fromJson(const nlohmann::ordered_json& map) {
    return kAnswerVideoDetailsFields.read(map);
}

nlohmann::ordered_json AnswerVideoDetails::toJson() const { return kAnswerVideoDetailsFields.write(*this); }

}  // namespace app
