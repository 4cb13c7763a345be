#include "app/models/matched_question.h"

#include "app/models/json_read.h"

namespace app {

MatchedQuestion MatchedQuestion::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "matched question");
    return {json::requireText(map, "question_id"), json::requireText(map, "ocr_text"), json::requireText(map, "subject"),
            json::requireText(map, "chapter"), json::requireText(map, "resource_type")};
}

nlohmann::ordered_json MatchedQuestion::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "question_id", question_id);
    json::appendMember(out, "ocr_text", ocr_text);
    json::appendMember(out, "subject", subject);
    json::appendMember(out, "chapter", chapter);
    json::appendMember(out, "resource_type", resource_type);
    return out;
}

}  // namespace app
