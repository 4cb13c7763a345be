#pragma once

#include <QHash>
#include <QVariantMap>

#include "app/screens/screen_registry.h"

class QWidget;

namespace app {

// Starting tests as other features reach it, by name through ScreenRegistry: the openers that
// check a test before it opens, and the instructions, subjective and by-id screens.
class TestLaunchScreens {
public:
    TestLaunchScreens() = delete;

    static void registerInto(QHash<QString, ScreenRegistry::Factory>& table);
    static void registerOpeners(QHash<QString, ScreenRegistry::Opener>& table);

    // "test" (the TestTitleData as JSON text or a map), "subjectId".
    static void startTest(QWidget* context, const QVariantMap& args);
    // "purchased", "testId", "image": the test's card, loaded by id.
    static void openTest(QWidget* context, const QVariantMap& args);
    // "course" (AllCourseData, optional), "series" (TestSeriesData, optional), "testId", "fromCourse".
    static void openSubjectiveTest(QWidget* context, const QVariantMap& args);
    // "testId", optional "testPdf" (TestPDFData) and "omrTestHistory" (the local attempt), both
    // as JSON text, "reattempt".
    static void validateAndOpenOMRTest(QWidget* context, const QVariantMap& args);
};

}  // namespace app
