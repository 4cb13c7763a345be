#include "app/models/qna.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each value is a text, or null or missing (empty); any other kind fails the whole test record.
const json::Fields<QNA> kQnaFields{"question",
                                   {
                                       {"id", &QNA::id, json::keepsDefault},
                                       {"subjective_test_id", &QNA::subjectiveTestId, json::keepsDefault},
                                       {"question_text", &QNA::questionText, json::keepsDefault},
                                   }};

}  // namespace

QNA QNA::fromJson(const nlohmann::ordered_json& map) { return kQnaFields.read(map); }
nlohmann::ordered_json QNA::toJson() const { return kQnaFields.write(*this); }

}  // namespace app
