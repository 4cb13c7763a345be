/*
 * Builds the list of a series' subjective tests. With no tests the placeholder is the whole page
 * and the constructor ends there, before the purchase card is considered. Otherwise the optional
 * purchase card and the test cards are gathered in order and go into one scrolling column.
 */
#include "app/screens/test_series/test_subjective.h"

#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/test_series/test_subjective_card.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"

namespace app {

bool TestSubjective::offersPurchase(const TestSeriesData& series) {
    const bool bought = TestSeriesData::text(series.isPaid) == "1";
    const std::string offer = TestSeriesData::text(series.offerPrice);
    // An offer that cannot be read as a whole number counts as 0: "499" on an unbought series
    // offers the purchase, "0" or "abc" does not.
    return !bought && number_text::readWhole(offer).value_or(0) >= 1;
}

TestSubjective::TestSubjective(TestSeriesData series, std::vector<TestPDFData> tests, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"TestSubjective"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (tests.empty()) {
        column->addWidget(new NoData(u"No subjective tests "_qs));
        return;
    }
    std::vector<QWidget*> rows;
    // The store's card, registered by the payment screens.
    if (offersPurchase(series)) rows.push_back(screenFor(TestPurchaseCardRoute{.series = series}));
    for (TestPDFData& test : tests) {
        auto* card = new TestSubjectiveCard(std::move(test), series);
        // Test cards only; the purchase card goes into rows but not into cards().
        m_cards.push_back(card);
        rows.push_back(card);
    }
    column->addWidget(scrollingColumn(rows));
}

}  // namespace app
