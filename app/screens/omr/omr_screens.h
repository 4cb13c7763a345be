#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The OMR test screens' entries of the screen registry.
class OmrScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    OmrScreens() = delete;

    // "OmrQuestionPaperScreen": "isResume", "reattempt", "omrTestHistory" (the attempt's JSON
    // text, TestOmrModel::toJson, or its map), "solutionUrl", and in view-result mode "solutionPdfUrl" and
    // "answerKey" (the key's JSON text). It opens "OmrResultScreen" with "record" (the submitted
    // attempt's JSON text).
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
