/*
 * Turns one PDF or OMR test into a card whose message, buttons and lock come from a view that
 * TestCardRules::pdfCard computes once, in the constructor. The taps read that same view: the main
 * button goes by its action to the stored result, the answer sheet or the PDF viewer, and
 * Reattempt goes to the answer sheet. Both show a message instead when the view is locked. The
 * clock is read only at construction, so a card left on screen keeps its first decision.
 */
#include "app/screens/test_series/test_pdf_card.h"

#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/helpers/clock.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_series/series_text.h"

namespace app {
namespace {

QString pdfCardText(const std::optional<std::string>& value) { return textOf(value); }

}  // namespace

// The base takes its texts from `params` before m_params moves it away, and m_view is computed
// from m_params, so m_params must stay declared before m_view.
TestPdfCard::TestPdfCard(Params params, QWidget* parent)
    : TestCardFrame(pdfCardText(params.test.title),
                    {pdfCardText(params.test.time), pdfCardText(params.test.questions),
                     pdfCardText(params.test.marks), false},
                    parent),
      m_params(std::move(params)),
      m_view(TestCardRules::pdfCard(m_params.test, m_params.attempt, m_params.series, Clock::now())) {
    setMessage(m_view.message);
    setLiveLabel(m_view.liveLabel);
    if (m_view.reattempt) addPrimary(u"Reattempt"_qs, [this] { reattempt(); });
    if (!m_view.primary.isEmpty()) addPrimary(m_view.primary, [this] { openMain(); });
    setLocked(m_view.locked, 48);
}

void TestPdfCard::openMain() {
    if (m_view.locked) {
        UIHelper::showMessage(this, QString::fromLatin1(TestCardRules::kLockedObjective));
        return;
    }
    switch (m_view.action) {
        case TestPdfCardView::Action::omrResult:
            // The attempt is dereferenced without a check, which relies on pdfCard choosing
            // omrResult only when there is one.
            navigate(this, OmrResultScreenRoute{*m_params.attempt});
            return;
        case TestPdfCardView::Action::openOmr:
            openOmr(false);
            return;
        case TestPdfCardView::Action::openPdf:
            openPdfViewer({seriesText(m_params.series.logo), seriesText(m_params.series.id),
                           seriesText(m_params.series.title), pdfCardText(m_params.test.title),
                           pdfCardText(m_params.test.id), pdfCardText(m_params.test.pdfUrl),
                           pdfCardText(m_params.test.saveFlag), m_params.seriesLogo});
            return;
        case TestPdfCardView::Action::none:
            return;
    }
}

void TestPdfCard::reattempt() {
    // A locked test is not started again either, whatever was stored on this device.
    if (m_view.locked) {
        UIHelper::showMessage(this, QString::fromLatin1(TestCardRules::kLockedObjective));
        return;
    }
    openOmr(true);
}

void TestPdfCard::openOmr(bool reattempt) {
    ValidateAndOpenOmrTestRoute route{.testId = pdfCardText(m_params.test.id).toStdString(),
                                      .testPdf = m_params.test.toJson(),
                                      .omrTestHistory = std::nullopt,
                                      .reattempt = reattempt};
    // The stored attempt goes along on a reattempt too; only the `reattempt` flag tells the two
    // launches apart.
    if (m_params.attempt) route.omrTestHistory = m_params.attempt->toMap();
    navigate(this, std::move(route));
}

}  // namespace app
