#include "app/models/doubtnut_question_data.h"

#include "app/models/json_read.h"
#include "app/models/json_read_error.h"

namespace app {

DoubtnutQuestionData DoubtnutQuestionData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "asked question");
    DoubtnutQuestionData question{json::requireText(map, "question_id"), json::requireText(map, "ocr_text"),
                                  json::requireText(map, "question_image"), std::nullopt};
    if (const json::Json* matched = json::member(map, "matched_questions")) {
        if (!matched->is_array())
            throw JsonReadError("type error: \"matched_questions\" must be a list, not " +
                                std::string(matched->type_name()));
        question.matchedQuestions.emplace();
        for (const json::Json& item : *matched)
            question.matchedQuestions->push_back(MatchedQuestion::fromJson(item));
    }
    return question;
}

nlohmann::ordered_json DoubtnutQuestionData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "question_id", questionId);
    json::appendMember(out, "ocr_text", ocrText);
    json::appendMember(out, "question_image", questionImage);
    json::Json matched;
    if (matchedQuestions) {
        matched = json::Json::array();
        for (const auto& m : *matchedQuestions)
            matched.push_back(m.toJson());
    }
    json::appendMember(out, "matched_questions", std::move(matched));
    return out;
}

}  // namespace app
