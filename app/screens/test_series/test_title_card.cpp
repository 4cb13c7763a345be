/*
 * Shows one objective test and leads to its start, its result or its PDF. The constructor has
 * TestCardRules work out a view from the test, the purchase and the current time, then adds just
 * the buttons that view asks for. Attempt and reattempt share one lock check before start(); the
 * routes get the test as JSON along with the subject id.
 */
#include "app/screens/test_series/test_title_card.h"

#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/ui_helper.h"

namespace app {
namespace {

QString titleCardText(const TestTitleData::Value& value) {
    return QString::fromStdString(TestTitleData::text(value));
}

}  // namespace

// The base takes its texts while params is still whole. After the move m_view has to read
// m_params, which is declared before it and so is ready.
TestTitleCard::TestTitleCard(Params params, QWidget* parent)
    : TestCardFrame(titleCardText(params.test.title),
                    {TestCardRules::minutesShown(TestTitleData::text(params.test.time)),
                     titleCardText(params.test.questions), titleCardText(params.test.marks), true},
                    parent),
      m_params(std::move(params)),
      m_view(TestCardRules::titleCard(m_params.test, m_params.bought, Clock::now())) {
    setMessage(m_view.message);
    setLiveLabel(m_view.liveLabel);
    if (m_view.reattempt) addSecondary(u"Reattempt"_qs, [this] { reattempt(); });
    // The label also selects the action: a non-empty text other than "View Result" starts the
    // test, so a change of wording in the rules has to be made here too.
    if (m_view.primary == u"View Result"_qs)
        addPrimary(m_view.primary, [this] { viewResult(); });
    else if (!m_view.primary.isEmpty())
        addPrimary(m_view.primary, [this] { attempt(); });
    if (m_view.pdfButton)
        addImageButton(u"viewPdf"_qs, AssetHelper::viewPdfDialog(), 50, [this] { openPdf(); });
    setFooter(m_view.remainingAttempt);
    setLocked(m_view.locked, 48);
}

void TestTitleCard::attempt() {
    if (m_view.locked) {
        UIHelper::showMessage(this, QString::fromLatin1(TestCardRules::kLockedObjective));
        return;
    }
    start();
}

void TestTitleCard::reattempt() {
    // The button only shows on an unlocked card; the lock is checked here all the same.
    attempt();
}

void TestTitleCard::start() {
    // The test goes with the series' picture as its own.
    const TestTitleData test = m_params.test.copyWith({.thumbnail = m_params.seriesLogo.toStdString()});
    navigate(this, StartTestRoute{test.toJson(), m_params.subjectId.toStdString(), test.testPass});
}

void TestTitleCard::viewResult() {
    navigate(this, ViewResultRoute{m_params.test.toJson(), m_params.seriesId.toStdString(),
                                   m_params.subjectId.toStdString()});
}

void TestTitleCard::openPdf() {
    const TestTitleData& test = m_params.test;
    // The values are matched by position, and the id and the title each go in twice, so the order
    // must follow the fields of the viewer's parameters.
    openPdfViewer({titleCardText(test.thumbnail),
                   titleCardText(test.id),
                   titleCardText(test.title),
                   titleCardText(test.title),
                   titleCardText(test.id),
                   titleCardText(test.pdfUrl),
                   titleCardText(test.saveFlag),
                   {}});
}

}  // namespace app
