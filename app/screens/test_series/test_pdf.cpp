/*
 * Builds a column of cards, one per test, each paired with the first attempt stored on the device
 * under the same test id. The stored list is fetched once per page and searched again for each
 * test, so an attempt saved while the page is open does not reach its card.
 */
#include "app/screens/test_series/test_pdf.h"

#include <QVBoxLayout>

#include "app/screens/test_series/test_pdf_card.h"
#include "app/storage/local_repo.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::optional<TestOmrModel> TestPdf::storedAttempt(const std::vector<nlohmann::ordered_json>& stored,
                                                   const std::string& testId) {
    for (const nlohmann::ordered_json& entry : stored) {
        // The try sits inside the loop, so an entry that throws is reported and the search goes on
        // with the next one.
        try {
            TestOmrModel attempt = TestOmrModel::fromMap(entry);
            if (attempt.id == testId) return attempt;
        } catch (...) {
            platform::reportError(
                u"TestPdf"_qs, u"A stored OMR attempt does not read: "_qs + platform::currentExceptionText());
        }
    }
    return std::nullopt;
}

TestPdf::TestPdf(QString seriesLogo, TestSeriesData series, std::vector<TestPDFData> tests, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"TestPdf"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (tests.empty()) {
        column->addWidget(new NoData(u"No Test PDFs"_qs));
        return;
    }
    const std::vector<nlohmann::ordered_json> stored = LocalRepo::getTestOMRModelsList();
    std::vector<QWidget*> rows;
    for (TestPDFData& test : tests) {
        // The lookup must come before `test` is moved into the card, as the move may leave its id
        // empty.
        std::optional<TestOmrModel> attempt = storedAttempt(stored, test.id.value_or(std::string()));
        auto* card = new TestPdfCard({std::move(test), std::move(attempt), seriesLogo, series});
        m_cards.push_back(card);
        rows.push_back(card);
    }
    column->addWidget(scrollingColumn(rows));
}

}  // namespace app
