#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The result screens' entries of the screen registry.
class TestResultScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    TestResultScreens() = delete;

    // "TestResult": "result" (an assembled result), or "testId", "testSeriesId", "testSubjectId".
    // "OmrResultScreen": "record" (the attempt's JSON text).
    static void registerInto(QHash<QString, Factory>& table);
    // "TestHelper.viewResult": "test" (the card's record), "testSeriesId", "subjectId".
    static void registerOpeners(QHash<QString, std::function<void(QWidget*, const QVariantMap&)>>& table);
    // A test card's result action: a message when the result is not declared, the web results
    // page for a test of the web look, else the result dialog.
    static void viewResult(QWidget* context, const QVariantMap& args);

    static constexpr const char* kNotDeclared = "Result not yet declared";
};

}  // namespace app
