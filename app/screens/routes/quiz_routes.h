#pragma once

#include <QString>

#include "app/models/quiz_titles_data.h"
#include "app/models/test_series_data.h"
#include "app/screens/routes/route.h"

namespace app {

struct DailyQuizRoute {
    static constexpr QStringView name = u"DailyQuiz";
};
QWidget* makeScreen(const DailyQuizRoute& route);

// One quiz's card with its attempt (a course's quiz comes without its window).
struct DailyQuizCardRoute {
    static constexpr QStringView name = u"DailyQuizCard";
    QuizTitlesData quiz;
};
QWidget* makeScreen(const DailyQuizCardRoute& route);

struct QuizSeriesRoute {
    static constexpr QStringView name = u"QuizSeries";
    QString title = QStringLiteral("Quiz Series");
};
QWidget* makeScreen(const QuizSeriesRoute& route);

// The tests of a quiz series, on a machine of their own.
struct MainQuizTitleRoute {
    static constexpr QStringView name = u"MainQuizTitle";
    QString logo;
    QString title;
    TestSeriesData series;
    QString subjectId = QStringLiteral("-1");
};
QWidget* makeScreen(const MainQuizTitleRoute& route);

}  // namespace app
