#pragma once

#include <QWidget>
#include <vector>

#include "app/models/test_paper/test_helper.h"

namespace app {

// Shown instead of submitting when a test wants every question answered: how many are left,
// per section, and one button back to the test.
class UnansweredSectionBottomSheet : public QWidget {
public:
    explicit UnansweredSectionBottomSheet(std::vector<TestHelper::UnansweredSection> sections,
                                          QWidget* parent = nullptr);

    // "You have 3 unanswered questions. Please attempt all questions before submitting."
    static QString summary(std::int64_t total);
    // The red pill of a section: "2 unanswered".
    static QString pill(std::int64_t count);
};

}  // namespace app
