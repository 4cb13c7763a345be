#pragma once

#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "app/screens/test_series/test_card_frame.h"
#include "app/screens/test_series/test_card_rules.h"

namespace app {

// The card of a subjective test: its window ("Live on" before the start) and one button, "Attempt"
// until the end passed and "View" after (TestCardRules::subjectiveCard). The test engine's opener
// fetches the test again and opens it.
class TestSubjectiveCard : public TestCardFrame {
    Q_OBJECT

public:
    TestSubjectiveCard(TestPDFData test, TestSeriesData series, QWidget* parent = nullptr);

    const TestSubjectiveCardView& view() const { return m_view; }
    void open();

private:
    TestPDFData m_test;
    TestSeriesData m_series;
    TestSubjectiveCardView m_view;
};

}  // namespace app
