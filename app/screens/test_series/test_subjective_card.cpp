/*
 * Shows one subjective test and opens it. TestCardRules works out the texts, the button and the
 * lock once, from the time at construction, so a card left on screen keeps the state it was made
 * with. open() reads that same stored view.
 */
#include "app/screens/test_series/test_subjective_card.h"

#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/helpers/clock.h"
#include "app/helpers/ui_helper.h"

namespace app {

// The base reads its texts before test is moved from, and m_view is declared last because it is
// worked out from the moved-in m_test and m_series.
TestSubjectiveCard::TestSubjectiveCard(TestPDFData test, TestSeriesData series, QWidget* parent)
    : TestCardFrame(textOf(test.title),
                    {textOf(test.time), textOf(test.questions), textOf(test.marks), false}, parent),
      m_test(std::move(test)),
      m_series(std::move(series)),
      m_view(TestCardRules::subjectiveCard(m_test, m_series, Clock::now())) {
    setMessage(m_view.message);
    setLiveLabel(m_view.liveLabel);
    if (!m_view.primary.isEmpty()) addPrimary(m_view.primary, [this] { open(); });
    setLocked(m_view.locked, 36);
}

void TestSubjectiveCard::open() {
    if (m_view.locked) {
        UIHelper::showMessage(this, QString::fromLatin1(TestCardRules::kLockedSubjective));
        return;
    }
    navigate(this,
             OpenSubjectiveTestRoute{
                 .course = std::nullopt, .series = m_series, .testId = textOf(m_test.id).toStdString()});
}

}  // namespace app
