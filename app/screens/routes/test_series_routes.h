#pragma once

#include <QString>
#include <vector>

#include "app/models/test_series_data.h"
#include "app/screens/routes/route.h"

namespace app {

// The series lists, one screen drawn by its row (TestSeriesListRow).
struct AllTestSeriesRoute {
    static constexpr QStringView name = u"AllTestSeries";
};
QWidget* makeScreen(const AllTestSeriesRoute& route);

// Its tabs are none in this build: the list of all series.
struct TestSeriesWithTabRoute {
    static constexpr QStringView name = u"TestSeriesWithTab";
};
QWidget* makeScreen(const TestSeriesWithTabRoute& route);

struct MyTestSeriesRoute {
    static constexpr QStringView name = u"MyTestSeries";
};
QWidget* makeScreen(const MyTestSeriesRoute& route);

// A blank title (or no app bar asked) embeds the free series without a frame of their own.
struct PreviousYearRoute {
    static constexpr QStringView name = u"PreviousYear";
    QString title;
    bool showAppBar = true;
};
QWidget* makeScreen(const PreviousYearRoute& route);

struct LiveTestSeriesRoute {
    static constexpr QStringView name = u"LiveTestSeries";
    QString title;
};
QWidget* makeScreen(const LiveTestSeriesRoute& route);

// A series loaded by its id (a link, a banner, a notification).
struct TestSeriesByIdRoute {
    static constexpr QStringView name = u"TestSeriesById";
    QString id;
};
QWidget* makeScreen(const TestSeriesByIdRoute& route);

// The subjects of a series with several.
struct TestSeriesSubjectsRoute {
    static constexpr QStringView name = u"TestSeriesSubjects";
    QString logo;
    QString title;
    TestSeriesData series;
    std::vector<TestSeriesSubjectDataModel> subjects;
    bool isTestPass = false;
};
QWidget* makeScreen(const TestSeriesSubjectsRoute& route);

// The tests of a series, or of one of its subjects ("-1": the whole series).
struct MainTestTitleRoute {
    static constexpr QStringView name = u"MainTestTitle";
    QString logo;
    QString title;
    TestSeriesData series;
    QString subjectId = QStringLiteral("-1");
    bool isTestPass = false;
};
QWidget* makeScreen(const MainTestTitleRoute& route);

struct TestSeriesCardRoute {
    static constexpr QStringView name = u"TestSeriesCard";
    QString id;
    QString logo;
    QString title;
    bool isTestPass = false;
};
QWidget* makeScreen(const TestSeriesCardRoute& route);

struct MockTestPackageRoute {
    static constexpr QStringView name = u"MockTestPackage";
    TestSeriesData series;
    bool isTestPass = false;
};
QWidget* makeScreen(const MockTestPackageRoute& route);

}  // namespace app
