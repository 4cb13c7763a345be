#pragma once

#include <QString>
#include <optional>

#include "app/models/test_omr/test_omr_model.h"
#include "app/screens/routes/route.h"

namespace app {

// An OMR attempt (start, resume, reattempt), or its result with the solution PDF and the key
// (as stored: a key that does not read makes the error view in the screen's place).
struct OmrQuestionPaperScreenRoute {
    static constexpr QStringView name = u"OmrQuestionPaperScreen";
    TestOmrModel omrTestHistory;
    bool isResume = false;
    bool reattempt = false;
    QString solutionUrl;
    std::optional<QString> solutionPdfUrl;
    std::optional<nlohmann::ordered_json> answerKey;
};
QWidget* makeScreen(const OmrQuestionPaperScreenRoute& route);

}  // namespace app
