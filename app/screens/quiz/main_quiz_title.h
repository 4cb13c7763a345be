#pragma once

#include <QVariantMap>

class QWidget;

namespace app {

// The tests of a quiz series (or of its one subject): the series' tabbed tests page on a
// test-title machine of its own, which lives and ends with the page, with the fixed tabs "Test
// Title", "Test Pdf" and "Test Subjective", each only when it has tests.
struct MainQuizTitle {
    MainQuizTitle() = delete;
    // The registry's way in: "logo", "title", "testSeries", "subjectId".
    static QWidget* fromArgs(const QVariantMap& args);
};

}  // namespace app
