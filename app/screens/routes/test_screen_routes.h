#pragma once

#include <QString>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/screens/routes/route.h"

namespace app {

// A running objective test. `test` is the TestTitleData (an object, else the screen is an error);
// `subjectId` is "-1" for a test opened by id and empty for a test-maker test; a test of a test
// pass asks the test-pass server.
struct TestScreenRoute {
    static constexpr QStringView name = u"TestScreen";
    nlohmann::ordered_json test;
    std::string subjectId;
    std::optional<nlohmann::ordered_json> testMakerParams;
    bool testPass = false;
};
QWidget* makeScreen(const TestScreenRoute& route);

// Fetches a quiz's questions and opens its page; a quiz without questions opens nothing.
struct OpenQuizRoute {
    static constexpr QStringView name = u"QuizHelper.openQuiz";
    QString quizId;
    QString title;
};
void openRoute(QWidget* context, const OpenQuizRoute& route);

}  // namespace app
