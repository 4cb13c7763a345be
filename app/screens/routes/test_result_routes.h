#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_paper/question_details.h"
#include "app/models/test_paper/quiz_questions_data.h"
#include "app/models/test_result/tabbed_result.h"
#include "app/screens/routes/route.h"

namespace app {

// The tabbed result: the one assembled already, else loaded by the test's and series' ids.
struct TestResultRoute {
    static constexpr QStringView name = u"TestResult";
    std::shared_ptr<const TabbedResult> result;
    std::string testId;
    std::string testSeriesId;
};
QWidget* makeScreen(const TestResultRoute& route);

// The one-page result of an assembled attempt.
struct NewTestResultRoute {
    static constexpr QStringView name = u"NewTestResult";
    std::shared_ptr<const TabbedResult> result;
};
QWidget* makeScreen(const NewTestResultRoute& route);

// A blank title reads as the default.
struct SavedQuestionsScreenRoute {
    static constexpr QStringView name = u"SavedQuestionsScreen";
    QString title = QStringLiteral("Saved Questions");
};
QWidget* makeScreen(const SavedQuestionsScreenRoute& route);

// The saved questions one by one, from `index`.
struct SavedQuestionPageRoute {
    static constexpr QStringView name = u"SavedQuestionPage";
    std::vector<std::shared_ptr<const QuestionDetails>> questions;
    int index = 0;
};
QWidget* makeScreen(const SavedQuestionPageRoute& route);

struct QuizSolutionsRoute {
    static constexpr QStringView name = u"QuizSolutions";
    std::vector<QuizQuestionsData> questions;
};
QWidget* makeScreen(const QuizSolutionsRoute& route);

// A blank title reads as the default.
struct StudentReportRoute {
    static constexpr QStringView name = u"StudentReport";
    QString title = QStringLiteral("Student Progress Report");
};
QWidget* makeScreen(const StudentReportRoute& route);

// The result of an OMR attempt.
struct OmrResultScreenRoute {
    static constexpr QStringView name = u"OmrResultScreen";
    TestOmrModel record;
};
QWidget* makeScreen(const OmrResultScreenRoute& route);

// A test card's "View Result": the web result, or the result dialog (not declared yet says so).
struct ViewResultRoute {
    static constexpr QStringView name = u"TestHelper.viewResult";
    nlohmann::ordered_json test;  // the TestTitleData
    std::string testSeriesId;
    std::string subjectId;
};
void openRoute(QWidget* context, const ViewResultRoute& route);

}  // namespace app
