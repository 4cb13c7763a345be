/*
 * Asks for confirmation, runs the submission and shows its progress or failure, then closes
 * itself. open() keeps one shared instance; the button, a time-out or a retry drives m_submission,
 * whose states come back through onSubmissionState(). The paper and attempt blocs are watched as
 * well, and render() picks the visible page from all three states together. Final states close the
 * dialog first and then show a message or the result dialog on the navigator, which must therefore
 * be looked up before closing.
 */
#include "app/screens/test_run/confirm_submission_dialog_box.h"

#include "app/models/json_read.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_run/test_submission_button.h"
#include "app/screens/test_run/unanswered_section_bottom_sheet.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

namespace {

// The single slot for the open dialog. QPointer empties itself when the widget is destroyed, so a
// dialog removed without closeSelf() leaves no dangling pointer behind.
QPointer<ConfirmSubmissionDialogBox>& shownDialog() {
    static QPointer<ConfirmSubmissionDialogBox> dialog;
    return dialog;
}

// These values are indices into m_pages and must follow the order in which the constructor adds
// the pages.
enum Page { questionPage = 0, progressPage = 1, failurePage = 2 };

// The page route `context` belongs to (the test's screen): its ancestor that the navigator holds,
// or the navigator's top page when `context` is the navigator itself.
QWidget* pageOf(QWidget* context, platform::Navigator& navigator) {
    // Only a direct child of the navigator that it also holds as a route counts; other ancestors
    // are passed over. If none is found and the top route is a dialog or sheet, the answer is
    // null.
    for (QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() == &navigator && navigator.contains(widget)) return widget;
    }
    return navigator.topRouteKind() == platform::RouteKind::Page ? navigator.topRoute() : nullptr;
}

}  // namespace

ConfirmSubmissionDialogBox::ConfirmSubmissionDialogBox(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)),
      m_attempts(platform::BlocProvider::lookup<EndTestAttemptBloc>(this)),
      m_submission(TestSubmission::provided(this)) {
    setObjectName(u"ConfirmSubmissionDialogBox"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#ConfirmSubmissionDialogBox { background: white; border-radius: 12px; }"_qs);
    setMinimumWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    auto* ask = new QWidget;
    auto* askColumn = new QVBoxLayout(ask);
    askColumn->setContentsMargins(0, 0, 0, 0);
    askColumn->setSpacing(20);
    m_question = new QLabel(QString::fromUtf8(kQuestion));
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignCenter);
    askColumn->addWidget(m_question);
    // The first callback starts a submission and hands its task to the button; the second closes
    // the dialog without submitting.
    m_button = new TestSubmissionButton([this] { return submitTest(); }, [this] { closeSelf(); });
    askColumn->addWidget(m_button);
    m_pages->addWidget(ask);

    auto* progress = new QWidget;
    auto* progressRow = new QHBoxLayout(progress);
    progressRow->addWidget(new Loading);
    m_progressText = new QLabel;
    m_progressText->setObjectName(u"submissionProgress"_qs);
    progressRow->addWidget(m_progressText, 1);
    m_pages->addWidget(progress);

    // After a failure the student can try again or give the test up; the paper stays submitted.
    auto* failure = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->setSpacing(20);
    m_failureText = new QLabel;
    m_failureText->setObjectName(u"submissionFailure"_qs);
    m_failureText->setWordWrap(true);
    m_failureText->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(m_failureText);
    auto* failureRow = new QHBoxLayout;
    auto* leave = new SecondaryButton({.onPressed = [this] { leaveTest(); }, .text = u"Leave test"_qs});
    leave->setObjectName(u"Leave test"_qs);
    // Retry goes to the submission object itself and builds no new request, unlike submitTest().
    auto* retry = new PrimaryButton(
        {.onPressed = [this] { platform::fireAndForget(m_submission->retry(), u"TestSubmission retry"_qs); },
         .text = u"Retry"_qs});
    retry->setObjectName(u"Retry"_qs);
    failureRow->addWidget(leave, 1);
    failureRow->addWidget(retry, 1);
    failureColumn->addLayout(failureRow);
    m_pages->addWidget(failure);

    // Listeners are attached only now that every page exists, because render() writes to the
    // labels and switches the pages.
    m_paperSubscription = m_papers->listen([this](const TestPaperState& state) {
        const auto* loaded = std::get_if<TestPaperLoaded>(&state);
        if (loaded && m_waitingForPaper) {
            // Cleared before submitting, so that another loaded state, even one caused by this
            // submission, cannot start a second one.
            m_waitingForPaper = false;
            platform::fireAndForget(m_submission->submit(request()), u"TestSubmission"_qs);
        }
        // A stopwatch second changes nothing here.
        if (loaded && loaded->timeOnly) return;
        render();
    });
    m_attemptSubscription = m_attempts->listen([this](const EndTestAttemptState&) { render(); });
    m_submissionSubscription =
        m_submission->listen([this](const TestSubmissionState& state) { onSubmissionState(state); });
    // Started after the subscriptions, so the states this submission goes through reach
    // onSubmissionState().
    if (m_params.isTimeOut) startTimeOutSubmission();
    render();
}

ConfirmSubmissionDialogBox::~ConfirmSubmissionDialogBox() = default;

ConfirmSubmissionDialogBox::Params ConfirmSubmissionDialogBox::paramsOf(const nlohmann::ordered_json& test,
                                                                        std::string subjectId,
                                                                        bool isTimeOut) {
    Params params;
    params.partialMarking = json::textOrEmpty(test, "partial_marking");
    params.questionsUrl = json::textOrEmpty(test, "test_questions_url");
    params.translatedQuestionsUrl = json::textOrEmpty(test, "test_questions_url_2");
    params.isTimeOut = isTimeOut;
    params.testSubjectId = std::move(subjectId);
    params.testSeriesId = json::textOrEmpty(test, "test_series_id");
    // The whole record is kept too, since both the submission request and the result dialog need
    // it.
    params.testTitleData = test;
    return params;
}

ConfirmSubmissionDialogBox* ConfirmSubmissionDialogBox::openInstance() { return shownDialog().data(); }

ConfirmSubmissionDialogBox* ConfirmSubmissionDialogBox::open(QWidget* context, Params params) {
    // The new parameters are dropped apart from the time-out flag; the open dialog keeps the test
    // it was made for.
    if (ConfirmSubmissionDialogBox* open = openInstance()) {
        if (params.isTimeOut) open->takeOverForTimeOut();
        return open;
    }
    // The global navigator stands in when there is no context or the context has none. Callers
    // must expect null, both when no navigator exists and when the attempt has already ended.
    platform::Navigator* navigator = context ? platform::Navigator::of(context) : nullptr;
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return nullptr;
    // A recorded attempt is not submitted again, whatever asks (the clock, the side panel).
    if (platform::BlocProvider::lookup<TestPaperBloc>(navigator)->attemptEnded()) return nullptr;
    auto* dialog = new ConfirmSubmissionDialogBox(std::move(params));
    // Resolved before the dialog is shown: afterwards the fallback in pageOf() would meet the
    // dialog on top instead of the test's page.
    dialog->m_testPage = pageOf(context ? context : navigator, *navigator);
    // Registered before showing, so a further open() call finds this instance instead of making
    // another.
    shownDialog() = dialog;
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, u"ConfirmSubmissionDialogBox"_qs),
                            u"ConfirmSubmissionDialogBox"_qs);
    return dialog;
}

// Built afresh on each call, so it carries the time-out flag as it stands then, including one set
// by takeOverForTimeOut().
TestSubmissionRequest ConfirmSubmissionDialogBox::request() const {
    // The running attempt knows whether its test came from the test-pass server.
    return {m_params.testTitleData,  m_params.testSeriesId, m_params.testSubjectId,
            m_params.partialMarking, m_params.isTimeOut,    m_papers->testPass()};
}

QCoro::Task<bool> ConfirmSubmissionDialogBox::submitTest() { return m_submission->submit(request()); }

void ConfirmSubmissionDialogBox::startTimeOutSubmission() {
    if (m_submitStarted) return;
    // Set even when the paper is not ready, so a repeated call neither submits twice nor queues
    // again.
    m_submitStarted = true;
    // While the paper is being built or marked submitted, the next loaded paper starts it.
    if (std::holds_alternative<TestPaperLoaded>(m_papers->state())) {
        platform::fireAndForget(m_submission->submit(request()), u"TestSubmission"_qs);
    } else {
        m_waitingForPaper = true;
    }
}

void ConfirmSubmissionDialogBox::takeOverForTimeOut() {
    // A dialog that is already in time-out mode has its submission started or queued, so a
    // repeated time-out changes nothing.
    if (m_params.isTimeOut) return;
    m_params.isTimeOut = true;
    // A submission begun by hand carries a request made before the flag changed, so it has to be
    // told separately.
    m_submission->setTimeOut();
    if (m_sheet) {
        // Popped only when the sheet is the top route; otherwise the pop would remove whatever
        // lies above it.
        if (auto* navigator = platform::Navigator::of(m_sheet); navigator && navigator->topRoute() == m_sheet)
            navigator->pop();
    }
    // A submission under way goes on; otherwise time's up submits now.
    if (!m_submission->isRunning()) {
        m_submitStarted = false;
        startTimeOutSubmission();
    }
    render();
}

// Unanswered and idle states keep the dialog open and end in render(). Done, rejected and
// abandoned states close it and return early, as there is nothing left to draw.
void ConfirmSubmissionDialogBox::onSubmissionState(const TestSubmissionState& state) {
    if (const auto* unanswered = std::get_if<TestSubmissionUnanswered>(&state)) {
        // Copied so that the sheet's builder does not depend on this state object still existing
        // when it runs.
        auto sections = unanswered->sections;
        BottomSheetHelper helper;
        platform::fireAndForget(
            helper.showCustomBottomSheet(this, true,
                                         [this, sections](QWidget* sheet) {
                                             // Remembered so that a time-out can close the sheet;
                                             // the QPointer turns null once the sheet is gone.
                                             m_sheet = sheet;
                                             return new UnansweredSectionBottomSheet(sections);
                                         }),
            u"UnansweredSectionBottomSheet"_qs);
    } else if (std::holds_alternative<TestSubmissionIdle>(state)) {
        // The submission has stopped without finishing, so the button leaves its submitting look
        // and can be used again.
        m_button->setSubmitting(false);
    } else if (const auto* done = std::get_if<TestSubmissionDone>(&state)) {
        ViewResultDialogBox::Params gateway;
        gateway.testId = done->testAttempt.testId;
        // The bloc's current paper is preferred; the one carried by the submission serves only
        // when the bloc has none.
        gateway.answerPaper = m_papers->currentPaper() ? m_papers->currentPaper() : done->paper;
        gateway.testTitleData = m_params.testTitleData;
        gateway.partialMarking = m_params.partialMarking;
        gateway.questionsUrl = m_params.questionsUrl;
        gateway.translatedQuestionsUrl = m_params.translatedQuestionsUrl;
        gateway.afterSubmission = true;
        gateway.testSubjectId = m_params.testSubjectId;
        gateway.testSeriesId = m_params.testSeriesId;
        // Lets the result dialog refer to the test's screen; the QPointer it comes from is null if
        // that screen has already gone.
        gateway.testScreen = m_testPage;
        gateway.testPass = m_papers->testPass();
        // Taken before closeSelf(), because closing may detach this widget from the navigator that
        // the next dialog needs.
        QWidget* navigator = platform::Navigator::of(this);
        closeSelf();
        ViewResultDialogBox::open(navigator, std::move(gateway));
        return;
    } else if (std::holds_alternative<TestSubmissionRejected>(state)) {
        // A rejection is reported with a fixed text, while an abandoned submission brings its own
        // message.
        QWidget* navigator = platform::Navigator::of(this);
        closeSelf();
        UIHelper::showMessage(navigator, QString::fromUtf8(kEndError));
        return;
    } else if (const auto* abandoned = std::get_if<TestSubmissionAbandoned>(&state)) {
        QWidget* navigator = platform::Navigator::of(this);
        closeSelf();
        UIHelper::showMessage(navigator, abandoned->message);
        return;
    }
    render();
}

void ConfirmSubmissionDialogBox::render() {
    // The submission listener outlives closeSelf(), so a late state can still lead here after
    // closing.
    if (m_closed) return;
    const TestSubmissionState& submission = m_submission->state();
    // Failure is tested first, so the Retry and Leave buttons stay visible whatever the paper or
    // attempt state is.
    if (const auto* failed = std::get_if<TestSubmissionFailed>(&submission)) {
        m_failureText->setText(failed->message);
        m_pages->setCurrentIndex(failurePage);
        return;
    }
    const bool paperReady = std::holds_alternative<TestPaperLoaded>(m_papers->state());
    const bool ending = std::holds_alternative<EndTestAttemptLoading>(m_attempts->state());
    // An attempt being ended shows "Please wait..." even at time-out. A paper that is not ready
    // does so only without a time-out: with isTimeOut true, no paper and no ending under way, this
    // test is false and the next branch shows the time-out text.
    if (ending || (!m_params.isTimeOut && !paperReady)) {
        m_progressText->setText(QString::fromUtf8(kPleaseWait));
        m_pages->setCurrentIndex(progressPage);
    } else if (m_params.isTimeOut) {
        m_progressText->setText(QString::fromUtf8(kTimeOut));
        m_pages->setCurrentIndex(progressPage);
    } else {
        m_pages->setCurrentIndex(questionPage);
    }
}

QString ConfirmSubmissionDialogBox::shownText() const {
    // Reads the label of the current page, so the answer matches what render() last chose.
    switch (m_pages->currentIndex()) {
        case progressPage:
            return m_progressText->text();
        case failurePage:
            return m_failureText->text();
        default:
            return m_question->text();
    }
}

void ConfirmSubmissionDialogBox::closeSelf() {
    // Closing twice must do nothing, or a second pop could remove a route that belongs to someone
    // else.
    if (m_closed) return;
    m_closed = true;
    // The slot is freed at once, so open() can create a new dialog even while this widget still
    // awaits deletion.
    if (shownDialog() == this) shownDialog() = nullptr;
    // The submission's own subscription is left in place here, since closeSelf() can be running
    // inside that very listener.
    m_paperSubscription.reset();
    m_attemptSubscription.reset();
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (navigator && navigator->topRoute() == this) {
        navigator->pop();
    } else {
        // Something was opened above it: its route goes with the widget.
        hide();
        // Deletion is put off to the event loop because the caller may be a child button's handler
        // or a listener that still uses this object.
        deleteLater();
    }
}

void ConfirmSubmissionDialogBox::leaveTest() {
    // Fetched first, as it is needed after the dialog has closed: one pop removes the dialog, the
    // next the screen beneath it.
    platform::Navigator* navigator = platform::Navigator::of(this);
    closeSelf();
    // The test's own screen is the route the dialog was opened over.
    if (navigator && navigator->canPop()) navigator->pop();
}

}  // namespace app
