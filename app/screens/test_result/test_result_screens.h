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

    // "TestResult": "testId", "testSeriesId", "testSubjectId". "OmrResultScreen": "record" (the
    // attempt's JSON text).
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
