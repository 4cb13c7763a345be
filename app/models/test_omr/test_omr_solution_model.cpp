#include "app/models/test_omr/test_omr_solution_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using S = TestOmrSolution;
const json::Fields<S> kSolutionFields{"OMR key",
                                      {
                                          {"question_no", &S::questionNo},
                                          {"solution", &S::solution},
                                          {"solution_heading", &S::solutionHeading},
                                          {"solution_text", &S::solutionText},
                                          {"solution_video", &S::solutionVideo},
                                          {"solution_image_1", &S::solutionImage1},
                                          {"solution_image_2", &S::solutionImage2},
                                      }};

const json::Fields<TestOmrSolutionModel> kSolutionModelFields{
    "OMR answer key",
    {
        {"data", &TestOmrSolutionModel::data, json::omittedWhenAbsent},
    }};

}  // namespace

TestOmrSolution TestOmrSolution::fromJson(const nlohmann::ordered_json& map) {
    return kSolutionFields.read(map);
}
nlohmann::ordered_json TestOmrSolution::toJson() const { return kSolutionFields.write(*this); }

TestOmrSolutionModel TestOmrSolutionModel::fromJson(const nlohmann::ordered_json& map) {
    return kSolutionModelFields.read(map);
}
nlohmann::ordered_json TestOmrSolutionModel::toJson() const { return kSolutionModelFields.write(*this); }

}  // namespace app
