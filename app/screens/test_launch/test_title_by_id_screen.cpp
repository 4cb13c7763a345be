/*
 * Loads one test by id and shows its card, or a part saying that there is none or that loading
 * failed. load() runs the cubit without waiting, and its states come back through apply(), which
 * picks the part that showPart() puts in m_stack. The constructor, the retry and a return to this
 * screen all use the same load(). m_card is set only while a card is the visible part.
 */
#include "app/screens/test_launch/test_title_by_id_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/offline.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

TestTitleByIdScreen::TestTitleByIdScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"TestTitleByIdScreen"_qs);
    m_stack = new QStackedWidget;
    CustomScaffold::Params frame;
    frame.body = m_stack;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    // The stack is still empty here, so showPart() finds no old part to remove.
    showPart(new Loading, u"loading"_qs);

    m_cubit = TestTitleByIdCubit::create(this);
    // Subscribed before load(), so that the first answer finds its listener.
    m_subscription = m_cubit->listen([this](const TestTitleByIdState& state) { apply(state); });
    load();
}

void TestTitleByIdScreen::load() {
    platform::fireAndForget(m_cubit->load(m_params.testId.toStdString(), m_params.userId.toStdString()),
                            u"TestTitleByIdScreen"_qs);
}

QString TestTitleByIdScreen::shownPart() const {
    const QWidget* shown = m_stack->currentWidget();
    return shown ? shown->objectName() : QString();
}

QWidget* TestTitleByIdScreen::startButton() const {
    if (!m_card) return nullptr;
    // The captions are tried in order, "Attempt" first; a card with neither gives null, as does
    // having no card.
    for (const QString& caption : {u"Attempt"_qs, u"View Result"_qs})
        if (QAbstractButton* button = m_card->button(caption)) return button;
    return nullptr;
}

void TestTitleByIdScreen::showPart(QWidget* part, const QString& name) {
    part->setObjectName(name);
    QWidget* old = m_stack->currentWidget();
    m_stack->addWidget(part);
    // Switched before the old part is removed. The old part goes through deleteLater() because a
    // callback of its own may still be running.
    m_stack->setCurrentWidget(part);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

void TestTitleByIdScreen::apply(const TestTitleByIdState& state) {
    // A reload keeps the card until its answer is there.
    if (state.loading || !state.answered) return;
    // Cleared before any branch, since the old card is deleted along with the part it sits in.
    // Without this, card() and startButton() would go on handing out a dead widget after an error
    // or an empty answer.
    m_card = nullptr;
    // Tested before the record, so a failed reload replaces even a card that was showing.
    if (state.error) {
        showPart(new Offline(nullptr, [this] { load(); }), u"error"_qs);
        return;
    }
    if (!state.test) {
        auto* none = new QLabel(u"No data found."_qs);
        none->setAlignment(Qt::AlignCenter);
        showPart(none, u"none"_qs);
        return;
    }
    try {
        TestTitleCard::Params card;
        card.test = TestTitleData::fromJson(*state.test);
        card.seriesLogo = m_params.thumbnail;
        card.bought = m_params.isPurchased;
        card.subjectId = u"-1"_qs;
        // Taken from the record just parsed, so `card.test` has to be filled first.
        card.seriesId = QString::fromStdString(TestTitleData::text(card.test.testSeriesId));
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(12, 12, 12, 12);
        m_card = new TestTitleCard(std::move(card), holder);
        column->addWidget(m_card);
        column->addStretch(1);
        showPart(holder, u"card"_qs);
    } catch (...) {
        // A record that cannot be read is reported and then looks like a failed load, with the
        // same retry. The exception stops here and does not reach the cubit's listener call.
        platform::reportError(u"TestTitleByIdScreen"_qs, platform::currentExceptionText());
        showPart(new Offline(nullptr, [this] { load(); }), u"error"_qs);
    }
}

QWidget* makeScreen(const TestTitleByIdRoute& route) {
    // The values are matched by position, and the first three members of Params are all strings,
    // so a change of order there could go unnoticed by the compiler.
    return new TestTitleByIdScreen({route.testId, route.userId, route.thumbnail, route.isPurchased});
}

}  // namespace app
