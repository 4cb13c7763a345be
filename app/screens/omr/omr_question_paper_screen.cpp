/*
 * Runs one OMR attempt by wiring two blocs to a stack of three layers: paper, summary and failure.
 * The constructor builds the layers, subscribes, then sends one opening event; the first question
 * that comes back builds the top bar and, outside view-result mode, starts the clock. A submission
 * begins in the submit sheet or when time runs out, and both go through submit(). Its outcome
 * returns as a bloc state and leads to the result dialog or to the failure layer with a stored
 * retry. The m_submitting flag ties these steps together and keeps a second submission from
 * starting.
 */
#include "app/screens/omr/omr_question_paper_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/omr/omr_controls.h"
#include "app/screens/omr/omr_countdown_text.h"
#include "app/screens/omr/omr_paper_view.h"
#include "app/screens/omr/omr_submit_sheet.h"
#include "app/screens/omr/omr_test_details_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/omr_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

// Visits every alternative of the event variant, so a new event type without a record member will
// not compile here. The pointer is borrowed and valid only as long as something holds the record.
const TestOmrModel* recordOf(const OmrTestEvent& event) {
    return std::visit([](const auto& e) -> const TestOmrModel* { return e.record.get(); }, event);
}

QToolButton* barButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"font-size: 20px; padding: 2px 8px;"_qs);
    return button;
}

}  // namespace

OmrQuestionPaperScreen::OmrQuestionPaperScreen(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_omr(platform::BlocProvider::lookup<OmrTestBloc>(this)),
      m_timer(platform::BlocProvider::lookup<OmrTestTimerBloc>(this)) {
    // Checked before the attempt is first dereferenced, for its PDF link and for the opening
    // event.
    if (!m_params.omrTestHistory) throw std::invalid_argument("OmrQuestionPaperScreen needs its attempt");
    setObjectName(u"OmrQuestionPaperScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#OmrQuestionPaperScreen { background: white; }"_qs);
    m_timer->clearQuestionSeconds();
    // The solution link alone decides the mode, whatever isResume and reattempt say.
    m_viewResult = m_params.solutionPdfUrl && !UIHelper::isStringNOE(*m_params.solutionPdfUrl);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_paperLayer = new QWidget(m_stack);
    auto* column = new QVBoxLayout(m_paperLayer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = new QWidget(m_paperLayer);
    m_topBar->setObjectName(u"omrTopBar"_qs);
    m_topBar->setAttribute(Qt::WA_StyledBackground);
    m_topBar->setStyleSheet(u"#omrTopBar { background: white; border-bottom: 1px solid #E0E0E0; }"_qs);
    m_topBar->setMinimumHeight(40);
    auto* barRow = new QHBoxLayout(m_topBar);
    barRow->setContentsMargins(8, 0, 8, 0);
    // The stretches 1, 14 and 4 share the height: of 950 pixels the bar gets 50, the paper 700 and
    // the controls 200, as far as their minimum sizes allow.
    column->addWidget(m_topBar, 1);
    const QString link =
        m_viewResult ? *m_params.solutionPdfUrl : QString::fromStdString(m_params.omrTestHistory->pdfUrl);
    m_paper = new OmrPaperView(link, m_paperLayer);
    column->addWidget(m_paper, 14);
    m_controls = new OMRControls(m_omr, m_viewResult, m_params.answerKey, m_paperLayer);
    column->addWidget(m_controls, 4);
    m_stack->addWidget(m_paperLayer);

    OMRTestDetailsScreen::Params details;
    details.omr = m_omr;
    details.timer = m_timer;
    details.viewResult = m_viewResult;
    details.answerKey = m_params.answerKey;
    details.submit = [this](const TestSummaryLoaded& summary) { openSubmitSheet(summary); };
    m_summary = new OMRTestDetailsScreen(std::move(details), m_stack);
    m_stack->addWidget(m_summary);

    m_failure = new QWidget(m_stack);
    m_failure->setObjectName(u"omrFailure"_qs);
    auto* failureColumn = new QVBoxLayout(m_failure);
    failureColumn->setContentsMargins(24, 24, 24, 24);
    failureColumn->addStretch(1);
    m_failureTitle = new QLabel(m_failure);
    m_failureTitle->setObjectName(u"omrFailureTitle"_qs);
    m_failureTitle->setWordWrap(true);
    m_failureTitle->setAlignment(Qt::AlignCenter);
    m_failureTitle->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    failureColumn->addWidget(m_failureTitle);
    m_failureText = new QLabel(m_failure);
    m_failureText->setObjectName(u"omrFailureText"_qs);
    m_failureText->setWordWrap(true);
    m_failureText->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(m_failureText);
    auto* failureButtons = new QHBoxLayout;
    auto* back = new SecondaryButton({[this] { goBack(); }, u"Back"_qs}, m_failure);
    back->setObjectName(u"omrFailureBack"_qs);
    failureButtons->addWidget(back);
    auto* again = new PrimaryButton({[this] { retry(); }, u"Retry"_qs}, m_failure);
    again->setObjectName(u"omrFailureRetry"_qs);
    failureButtons->addWidget(again);
    failureColumn->addLayout(failureButtons);
    failureColumn->addStretch(1);
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_paperLayer);

    // Subscribed only once all layers exist, because the handlers use them without null checks,
    // and before the opening event is added, so that its first state is not missed.
    m_omrSubscription = m_omr->listen([this](const OmrTestState& state) { onAttempt(state); });
    m_timerSubscription = m_timer->listen([this](const OmrTestTimerState& state) { onTimer(state); });

    // The countdown starts with the attempt (on its first question), not with the screen: a start
    // that fails runs no clock.
    const auto& record = m_params.omrTestHistory;
    // The order settles conflicting flags: with isResume and reattempt both set, the attempt is
    // resumed. The shared record itself goes into the event, since ours() later recognises it by
    // address.
    if (m_params.isResume)
        m_omr->add(ResumeTest{record});
    else if (m_params.reattempt)
        m_omr->add(ReattemptTest{record});
    else if (m_viewResult)
        m_omr->add(ViewResult{record});
    else
        m_omr->add(StartTest{record, m_params.solutionUrl.toStdString()});
}

// The clock is left alone if this screen never started it or a submission has begun. The sheet's
// path stops it itself, and m_submitting stays true after a successful submission.
OmrQuestionPaperScreen::~OmrQuestionPaperScreen() {
    // Leaving mid-attempt (a link, a sign-out) stops the clock; the stored attempt resumes later.
    if (m_timerStarted && !m_submitting && m_timer->isTiming()) m_timer->add(StopTimer{});
}

// Copies the route's attempt into a new shared record, whose address then identifies this
// opening's states. The screen is returned without a parent, so the caller must give it an owner.
QWidget* makeScreen(const OmrQuestionPaperScreenRoute& route) {
    OmrQuestionPaperScreen::Params params;
    params.omrTestHistory = std::make_shared<TestOmrModel>(route.omrTestHistory);
    params.isResume = route.isResume;
    params.reattempt = route.reattempt;
    params.solutionUrl = route.solutionUrl;
    params.solutionPdfUrl = route.solutionPdfUrl;
    if (route.answerKey) params.answerKey = TestOmrSolutionModel::fromJson(*route.answerKey);
    return new OmrQuestionPaperScreen(std::move(params));
}

QString OmrQuestionPaperScreen::shownPart() const {
    if (m_stack->currentWidget() == m_summary) return u"summary"_qs;
    // The two failures share one layer, so the property set by showFailure() tells them apart.
    if (m_stack->currentWidget() == m_failure)
        return m_failureTitle->property("pending").toBool() ? u"pending"_qs : u"failed"_qs;
    return u"paper"_qs;
}

// Empty until the first question has built the top bar, and throughout view-result mode, which has
// no countdown.
QString OmrQuestionPaperScreen::countdownText() const {
    return m_countdown ? m_countdown->text() : QString();
}

QString OmrQuestionPaperScreen::failureMessage() const { return m_failureText->text(); }

// Compares addresses, not ids: a copy of the same attempt does not count. This works for states
// that carry on the pointer this screen put into its event.
bool OmrQuestionPaperScreen::ours(const TestOmrModel* record) const {
    return record == m_params.omrTestHistory.get();
}

// Each branch first checks that the state belongs to this screen, then acts on it. Question,
// summary and start failure are matched by record address; submission states are matched by
// m_submitting and, where they carry a record, by its id.
void OmrQuestionPaperScreen::onAttempt(const OmrTestState& state) {
    if (const auto* shown = std::get_if<QuestionLoaded>(&state)) {
        if (ours(shown->record.get())) showQuestion(*shown);
        return;
    }
    if (const auto* summary = std::get_if<TestSummaryLoaded>(&state)) {
        if (!ours(summary->record.get())) return;
        m_summary->showSummary(*summary);
        m_stack->setCurrentWidget(m_summary);
        return;
    }
    if (std::holds_alternative<SubmittingTest>(state)) {
        // A repeated SubmittingTest must not stack a second loader. The QPointer turns null when
        // the loader is destroyed, so a later submission can show a new one.
        if (m_submitting && !m_progress) m_progress = UIHelper::showLoaderDialog(this);
        return;
    }
    if (const auto* submitted = std::get_if<OmrTestSubmitted>(&state)) {
        // Matched by id because the submitted record is a copy made with the remaining time, at
        // another address than the original, so ours() would reject it.
        if (!m_submitting || submitted->record->id != m_params.omrTestHistory->id) return;
        closeProgress();
        offerResult(*submitted);
        return;
    }
    if (const auto* unsent = std::get_if<OmrSubmitFailed>(&state)) {
        if (!m_submitting || unsent->retry.record->id != m_params.omrTestHistory->id) return;
        closeProgress();
        // Cleared so that the sheet or the end of the time can submit again while the failure is
        // shown.
        m_submitting = false;
        const SubmitTest again = unsent->retry;
        // The event is copied into the closure because the state is only borrowed for this call.
        // The flag goes up again before the event is added; otherwise the outcome of the retry
        // would be dropped by the checks above.
        m_retry = [this, again] {
            m_submitting = true;
            m_omr->add(again);
        };
        showFailure(unsent->message, true);
        return;
    }
    if (const auto* failed = std::get_if<OmrTestFailed>(&state)) {
        if (!ours(recordOf(failed->retry))) return;
        const OmrTestEvent again = failed->retry;
        // A failed start needs no flag: the same event is simply sent once more.
        m_retry = [this, again] { m_omr->add(again); };
        showFailure(failed->message, false);
    }
}

void OmrQuestionPaperScreen::onTimer(const OmrTestTimerState& state) {
    // The timer bloc comes from a provider, so states from before this screen's own StartTimer are
    // not taken as its time.
    if (!m_timerStarted) return;
    if (const auto* time = std::get_if<TimeUpdated>(&state)) {
        m_remaining = time->remaining;
        return;
    }
    // The bar submits what it shows, with no time left; also while the summary is on screen.
    if (std::holds_alternative<TimeOver>(state) && m_shown && !m_submitting)
        submit(std::make_shared<const TestOmrModel>(m_shown->record->copyWith("0")));
}

// Only the first question builds the bar and starts the clock; later ones just refresh the
// controls and bring the paper back to the front, also from the summary.
void OmrQuestionPaperScreen::showQuestion(const QuestionLoaded& state) {
    const bool first = !m_shown;
    m_shown = state;
    // The bar comes before StartTimer, so its countdown label is already listening when the clock
    // begins.
    if (first) buildTopBar();
    if (first && !m_viewResult && !m_timerStarted) {
        // Raised before the event is added, because onTimer() drops everything while it is false.
        m_timerStarted = true;
        m_timer->add(StartTimer{m_omr, m_params.isResume, m_params.omrTestHistory});
    }
    m_controls->showQuestion(state);
    m_stack->setCurrentWidget(m_paperLayer);
}

// Must run once only, as each call appends to the row. The cast relies on the QHBoxLayout the
// constructor gave the bar.
void OmrQuestionPaperScreen::buildTopBar() {
    auto* row = static_cast<QHBoxLayout*>(m_topBar->layout());
    if (m_viewResult) {
        auto* back = barButton(u"\u2190"_qs, u"omrBack"_qs, m_topBar);
        connect(back, &QToolButton::clicked, this, [this] { goBack(); });
        row->addWidget(back);
    } else {
        auto* clock = new QLabel(m_topBar);
        clock->setObjectName(u"omrClock"_qs);
        clock->setPixmap(AssetHelper::pixmap(AssetHelper::time(), QSize(20, 20)));
        row->addWidget(clock);
        m_countdown = new OmrCountdownText(m_timer, m_topBar);
        row->addWidget(m_countdown);
    }
    row->addStretch(1);
    m_menu = barButton(u"\u2630"_qs, u"omrMenu"_qs, m_topBar);
    connect(m_menu, &QToolButton::clicked, this, [this] {
        // The index travels with the record so that the summary's back button can return to the
        // same question.
        if (m_shown) m_omr->add(ViewTestSummary{m_shown->record, m_shown->index});
    });
    row->addWidget(m_menu);
}

// Does nothing until a first TimeUpdated has set m_remaining, or while a submission is under way.
// The time is frozen at this moment: with 75 left, the copy carries "75" and the sheet shows the
// same value formatted, however long it stays open.
void OmrQuestionPaperScreen::openSubmitSheet(const TestSummaryLoaded& summary) {
    if (!m_remaining || m_submitting) return;
    const std::int64_t remaining = *m_remaining;
    auto copy = std::make_shared<const TestOmrModel>(summary.record->copyWith(std::to_string(remaining)));
    OmrSubmitSheet::Params sheet;
    sheet.timeRemaining = UIHelper::formatDuration(remaining);
    sheet.questions = QString::fromStdString(summary.record->questions);
    sheet.answered = QString::fromStdString(summary.attempted);
    sheet.submit = [self = QPointer<OmrQuestionPaperScreen>(this), copy] {
        if (!self) return;
        // submit() raises m_submitting before the clock is told to stop, so a TimeOver arriving
        // around then cannot submit a second time.
        self->submit(copy);
        self->m_timer->add(StopTimer{});
    };
    OmrSubmitSheet::open(this, std::move(sheet));
}

void OmrQuestionPaperScreen::submit(std::shared_ptr<const TestOmrModel> record) {
    // Set before the event is added, since onAttempt() ignores submission states while it is
    // false.
    m_submitting = true;
    m_omr->add(SubmitTest{std::move(record)});
}

// With pending set, the title says that the answers are kept on the device. For a failed start it
// is emptied and hidden, leaving only the message.
void OmrQuestionPaperScreen::showFailure(const QString& message, bool pending) {
    m_failureTitle->setProperty("pending", pending);
    m_failureTitle->setText(pending ? QString::fromLatin1(kNotSubmitted) : QString());
    m_failureTitle->setVisible(pending);
    m_failureText->setText(message);
    m_stack->setCurrentWidget(m_failure);
}

void OmrQuestionPaperScreen::retry() {
    if (!m_retry) return;
    // The closure is taken out before it runs, so a second press finds nothing to repeat, and a
    // new failure raised during the call can store its own retry without it being wiped.
    const auto again = std::exchange(m_retry, {});
    // The paper is brought forward first; if the event fails at once, the failure layer set by
    // that state then stays on top.
    m_stack->setCurrentWidget(m_paperLayer);
    again();
}

void OmrQuestionPaperScreen::goBack() {
    if (auto* navigator = platform::Navigator::of(this)) navigator->maybePop();
}

void OmrQuestionPaperScreen::closeProgress() {
    if (!m_progress) return;
    platform::Navigator* navigator = platform::Navigator::of(this);
    // Pops only if the loader is the top route, so that something opened over it is not closed in
    // its place.
    if (navigator && navigator->topRoute() == m_progress) navigator->pop();
    m_progress = nullptr;
}

// m_submitting is left true here, so the end of the time cannot submit the finished attempt again.
void OmrQuestionPaperScreen::offerResult(const OmrTestSubmitted& submitted) {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    auto* dialog = new QWidget;
    dialog->setObjectName(u"omrSubmittedDialog"_qs);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(u"#omrSubmittedDialog { background: white; border-radius: 12px; }"_qs);
    dialog->setMinimumWidth(300);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    auto* text = new QLabel(QString::fromLatin1(kSubmitted), dialog);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // A shared copy of the pointer keeps the record alive for the button after this state is gone.
    const auto record = submitted.record;
    auto* button = new PrimaryButton({.onPressed =
                                          [self = QPointer<OmrQuestionPaperScreen>(this), record] {
                                              if (self) self->openResult(record);
                                          },
                                      .text = u"View Result"_qs,
                                      .isFullWidth = true},
                                     dialog);
    button->setObjectName(u"View Result"_qs);
    column->addWidget(button);
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, u"omrSubmittedDialog"_qs),
                            u"omrSubmittedDialog"_qs);
}

// The record is taken by value because popping the dialog may destroy the button's closure that
// also holds it.
void OmrQuestionPaperScreen::openResult(std::shared_ptr<const TestOmrModel> record) {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // Everything over this screen (the dialog) goes; the result then takes this screen's place,
    // so leaving the result returns to where the test was opened from.
    while (navigator->contains(this) && navigator->topRoute() != this && navigator->pop()) {
    }
    navigateReplacing(this, OmrResultScreenRoute{*record});
}

}  // namespace app
