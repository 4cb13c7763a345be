#pragma once

#include <QStringView>
#include <optional>
#include <string>

#include "app/models/test_omr/test_omr_model.h"

namespace app {

// What the OMR instructions screen is opened with (the test start fills it; the screen's route).
struct OmrTestTermsRoute {
    static constexpr QStringView name = u"OMRTestTerms";
    bool isResume = false;  // an unfinished local attempt is taken up again
    bool reattempt = false;
    std::optional<std::string> termsUrl;
    std::string solutionUrl;
    TestOmrModel omrTestHistory;  // the local attempt: resumed, or fresh
};

}  // namespace app
