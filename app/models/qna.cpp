#include "app/models/qna.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each value in its text form, empty when null or missing: a question numbered 7 rather than "7"
// is still shown.
const json::Fields<QNA> kQnaFields{"question",
                                   {
                                       {"id", &QNA::id, json::textFormOrEmpty},
                                       {"subjective_test_id", &QNA::subjectiveTestId, json::textFormOrEmpty},
                                       {"question_text", &QNA::questionText, json::textFormOrEmpty},
                                   }};

}  // namespace

QNA QNA::fromJson(const nlohmann::ordered_json& map) { return kQnaFields.read(map); }
nlohmann::ordered_json QNA::toJson() const { return kQnaFields.write(*this); }

}  // namespace app
