#pragma once

#include <QString>

#include "app/models/test_title_data.h"
#include "app/screens/test_series/test_card_frame.h"
#include "app/screens/test_series/test_card_rules.h"

namespace app {

// The card of one objective test: its window, its lock and its buttons ("Reattempt", "Attempt"
// or "View Result", the PDF), worked out when it is made (TestCardRules::titleCard). The start
// goes to the test engine's start checks, the result to the result pages.
class TestTitleCard : public TestCardFrame {
    Q_OBJECT

public:
    struct Params {
        TestTitleData test;
        // The series logo (the linking content's picture for a test opened by id).
        QString seriesLogo;
        bool bought = false;
        QString subjectId;
        QString seriesId;
    };

    explicit TestTitleCard(Params params, QWidget* parent = nullptr);

    const TestTitleCardView& view() const { return m_view; }

    void attempt();
    void reattempt();
    void viewResult();
    void openPdf();

private:
    void start();

    Params m_params;
    TestTitleCardView m_view;
};

}  // namespace app
