/*
 * Maps the reply that groups a series' tests to and from JSON through one shared table. The PDF
 * and subjective lists have the same element type, so the key in their row is all that tells them
 * apart.
 */
#include "app/models/test_title_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using TitleReply = TestTitleResponseModel;
const json::Fields<TitleReply> kTestTitleResponseFields{
    "test titles",
    {
        {"status", &TitleReply::status},
        {"test_titles", &TitleReply::testTitles, json::keepsDefault},
        {"test_pdf", &TitleReply::testPdf, json::keepsDefault},
        {"test_subjective", &TitleReply::testSubjective, json::keepsDefault},
        {"message", &TitleReply::message, json::keepsDefault},
    }};

}  // namespace

TestTitleResponseModel TestTitleResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kTestTitleResponseFields.read(map);
}
nlohmann::ordered_json TestTitleResponseModel::toJson() const {
    return kTestTitleResponseFields.write(*this);
}

}  // namespace app
