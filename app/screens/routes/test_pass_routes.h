#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

struct TestPassScreenRoute {
    static constexpr QStringView name = u"TestPassScreen";
    QString title;
    bool showAppBar = true;
};
QWidget* makeScreen(const TestPassScreenRoute& route);

struct TestPassAttemptsRoute {
    static constexpr QStringView name = u"TestPassAttempts";
};
QWidget* makeScreen(const TestPassAttemptsRoute& route);

// The series of a test pass for an exam category or a search.
struct TestPassCategorywiseTestsRoute {
    static constexpr QStringView name = u"TestPassCategorywiseTests";
    QString examId;
    QString search;
};
QWidget* makeScreen(const TestPassCategorywiseTestsRoute& route);

}  // namespace app
