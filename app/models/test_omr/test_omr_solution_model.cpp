/*
 * Converts an OMR answer key to and from JSON: one table for a single question's key, another for
 * the object that wraps the list. Both structs read and write through their own table.
 */
#include "app/models/test_omr/test_omr_solution_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Key = TestOmrSolution;
// "question_no" is an integer here, while the stored attempt keeps its "questionNo" as text, so
// matching the two needs a conversion.
const json::Fields<Key> kOmrKeyFields{"OMR key",
                                      {
                                          {"question_no", &Key::questionNo},
                                          {"solution", &Key::solution},
                                          {"solution_heading", &Key::solutionHeading},
                                          {"solution_text", &Key::solutionText},
                                          {"solution_video", &Key::solutionVideo},
                                          {"solution_image_1", &Key::solutionImage1},
                                          {"solution_image_2", &Key::solutionImage2},
                                      }};

// Leaving the key out keeps "no list" apart from an empty list: the first is written as {}, the
// second as {"data": []}.
const json::Fields<TestOmrSolutionModel> kSolutionModelFields{
    "OMR answer key",
    {
        {"data", &TestOmrSolutionModel::data, json::omittedWhenAbsent},
    }};

}  // namespace

TestOmrSolution TestOmrSolution::fromJson(const nlohmann::ordered_json& map) {
    return kOmrKeyFields.read(map);
}
nlohmann::ordered_json TestOmrSolution::toJson() const { return kOmrKeyFields.write(*this); }

TestOmrSolutionModel TestOmrSolutionModel::fromJson(const nlohmann::ordered_json& map) {
    return kSolutionModelFields.read(map);
}
nlohmann::ordered_json TestOmrSolutionModel::toJson() const { return kSolutionModelFields.write(*this); }

}  // namespace app
