/*
 * Cuts a full question row down to the texts that explain its answer, and writes that short form
 * as JSON. fromRow copies the values, so the result does not depend on the row afterwards; toJson
 * is the text of toMap.
 */
#include "app/models/test_paper/test_question_solution_model.h"

#include "app/models/json_read.h"

namespace app {

// The row's texts are plain strings, so each member ends up present: a heading the server left out
// is an empty text here, not std::nullopt.
TestQuestionSolutionModel TestQuestionSolutionModel::fromRow(const TestQuestionPaperResponse& row) {
    // Filled by position, and all members share one type, so a swap would still compile. The video
    // comes before the images here, unlike in the row.
    return {row.id,
            row.question,
            row.solutionHeading,
            row.solutionText,
            row.solutionVideo,
            row.solutionImage1,
            row.solutionImage2};
}

// An ordered object keeps its keys as inserted, so the order of these calls is the order in the
// text. The two image keys use underscores, the others do not.
nlohmann::ordered_json TestQuestionSolutionModel::toMap() const {
    json::Json map = json::Json::object();
    json::appendMember(map, "id", json::textOrNull(id));
    json::appendMember(map, "question", json::textOrNull(question));
    json::appendMember(map, "solutionHeading", json::textOrNull(solutionHeading));
    json::appendMember(map, "solutionText", json::textOrNull(solutionText));
    json::appendMember(map, "solutionVideo", json::textOrNull(solutionVideo));
    json::appendMember(map, "solution_image_1", json::textOrNull(solutionImage1));
    json::appendMember(map, "solution_image_2", json::textOrNull(solutionImage2));
    return map;
}

// Compact, on one line. dump() throws if a text is not valid UTF-8.
std::string TestQuestionSolutionModel::toJson() const { return toMap().dump(); }

}  // namespace app
