#pragma once

#include <QWidget>
#include <vector>

#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"

namespace app {

class TestSubjectiveCard;

// The subjective tests of a series: the store's purchase card when the series is priced and not
// bought, then one card per test; "No subjective tests " for none.
class TestSubjective : public QWidget {
    Q_OBJECT

public:
    TestSubjective(TestSeriesData series, std::vector<TestPDFData> tests, QWidget* parent = nullptr);

    // Whether the purchase card shows: not bought ("is_paid" is not "1") and an offer price of
    // 1 or more.
    static bool offersPurchase(const TestSeriesData& series);

    const std::vector<TestSubjectiveCard*>& cards() const { return m_cards; }

private:
    std::vector<TestSubjectiveCard*> m_cards;
};

}  // namespace app
