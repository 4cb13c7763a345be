/*
 * Runs a written test: a form with one text field per question, a countdown and a submit button,
 * in a stack that can show another part in its place. States of the attempt machine choose the
 * part through apply(), and states of the submission machine go to applySubmission(). A successful
 * submission asks for the attempt again, and that answer moves the student on from the form. The
 * form stays in the stack throughout, so typed answers survive a load or an error, while the other
 * parts are thrown away when replaced.
 */
#include "app/screens/subjective/qna_subjective_test.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/subjective/subjective_test_result_widget.h"
#include "app/screens/subjective/text_response_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// A missing time counts as 0. The conversion itself accepts spaces around the number, so the
// trimmed comparison is what rejects " 90"; "90" gives 90.
std::int64_t minutesOf(const std::optional<std::string>& time) {
    const QString text = QString::fromStdString(time.value_or("0"));
    bool ok = false;
    const qlonglong minutes = text.toLongLong(&ok);
    if (!ok || text.trimmed() != text) throw std::invalid_argument("The test's time is not a whole number");
    return minutes;
}

QString twoDigits(std::int64_t value) { return QString::number(value).rightJustified(2, u'0'); }

}  // namespace

QnaSubjectiveTest::QnaSubjectiveTest(TestPDFData test, QWidget* parent)
    : QWidget(parent), m_test(std::move(test)) {
    setObjectName(u"QnaSubjectiveTest"_qs);
    // Done before any widget is built: a time that isn't a number throws out of the constructor
    // here. 90 minutes give 5400 seconds, first shown as "01:30:00".
    m_totalSeconds = minutesOf(m_test.time) * 60;
    m_remainingSeconds = m_totalSeconds;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    m_form = new QWidget;
    m_form->setObjectName(u"form"_qs);
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 8, 0, 8);
    for (const QNA& question : m_test.qna) {
        TestHtmlWidgetSelector::Params html;
        html.html = QString::fromStdString(question.questionText);
        html.backgroundColor = u"transparent"_qs;
        form->addWidget(new TestHtmlWidgetSelector(std::move(html), m_form));
        QPlainTextEdit* field = TextResponseView::multiLineField(u"Write your answer here.."_qs, m_form);
        // Fields are kept in question order, which submit() relies on to match answers to
        // questions.
        m_fields.push_back(field);
        form->addWidget(field);
    }
    auto* bottom = new QHBoxLayout;
    auto* clock = new QLabel(m_form);
    clock->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(18, 18));
    m_countdown = new QLabel(formatRemaining(m_remainingSeconds), m_form);
    m_countdown->setObjectName(u"countdown"_qs);
    m_countdown->setStyleSheet(u"color: #D32F2F; font-weight: 600;"_qs);
    bottom->addWidget(clock);
    bottom->addWidget(m_countdown);
    bottom->addStretch(1);
    PrimaryButton::Params button;
    button.text = u"  Submit  "_qs;
    button.onPressed = [this] { submit(); };
    bottom->addWidget(new PrimaryButton(std::move(button), m_form));
    form->addLayout(bottom);
    m_stack->addWidget(m_form);

    m_attempts = platform::BlocProvider::lookup<SubjectiveTestAttemptBloc>(this);
    m_submission = platform::BlocProvider::lookup<SubjectiveSubmissionBloc>(this);
    m_attemptSubscription =
        m_attempts->listen([this](const SubjectiveTestAttemptState& state) { apply(state); });
    m_submissionSubscription =
        m_submission->listen([this](const SubjectiveSubmissionState& state) { applySubmission(state); });
    // Draws the state the machine already holds, so the stack shows a fitting part before the load
    // below is answered.
    apply(m_attempts->state());
    m_attempts->add(LoadSubjectiveTestAttemptEvent{m_test.id.value_or(std::string())});
}

// Counts typed text only while the form is in front, and spaces alone don't count as an answer.
bool QnaSubjectiveTest::hasTypedAnswers() const {
    if (m_stack->currentWidget() != m_form) return false;
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [](const QPlainTextEdit* field) { return !field->toPlainText().trimmed().isEmpty(); });
}

// The name is the one set on each part: "form", "loading", "error", "submitted" or "result".
QString QnaSubjectiveTest::shownPart() const {
    const QWidget* shown = m_stack->currentWidget();
    return shown ? shown->objectName() : QString();
}

// Hours appear only from 3600 seconds on: 59 gives "00:59" and 3725 gives "01:02:05". The padding
// is a minimum, so 100 hours still show all three digits.
QString QnaSubjectiveTest::formatRemaining(std::int64_t seconds) {
    const QString minutesAndSeconds = twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
    if (seconds < 3600) return minutesAndSeconds;
    return twoDigits(seconds / 3600) + u':' + minutesAndSeconds;
}

QString QnaSubjectiveTest::countdownText() const { return m_countdown->text(); }

void QnaSubjectiveTest::showPart(QWidget* part) {
    // Removes the part shown beside the form, if there is one. Its deletion waits for the event
    // loop, because the error part's retry may lead here from its own click.
    if (m_other && m_other != part) {
        m_stack->removeWidget(m_other);
        m_other->deleteLater();
        m_other = nullptr;
    }
    if (part != m_form) {
        m_other = part;
        m_stack->addWidget(part);
    }
    m_stack->setCurrentWidget(part);
}

void QnaSubjectiveTest::apply(const SubjectiveTestAttemptState& state) {
    if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) {
        auto* loading = new Loading;
        loading->setObjectName(u"loading"_qs);
        showPart(loading);
    } else if (const auto* error = std::get_if<SubjectiveTestAttemptError>(&state)) {
        const std::string testId = error->testId;
        // The retry holds the machine and the failed test's id instead of this widget, so it
        // repeats exactly the load that failed.
        auto* failure = LoadFailureView::forMessage(
            error->error, [bloc = m_attempts, testId] { bloc->add(LoadSubjectiveTestAttemptEvent{testId}); });
        failure->setObjectName(u"error"_qs);
        showPart(failure);
    } else if (const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state)) {
        const auto& result = loaded->response.result;
        // A loaded attempt without questions in its result is shown as already submitted; one with
        // questions gets the result view.
        if (!result || !result->qna || result->qna->empty()) {
            auto* note = new QWidget;
            note->setObjectName(u"submitted"_qs);
            auto* column = new QVBoxLayout(note);
            auto* picture = new QLabel(note);
            picture->setPixmap(AssetHelper::pixmap(AssetHelper::done(), QSize(96, 96)));
            picture->setAlignment(Qt::AlignCenter);
            auto* text = new QLabel(u"You have already submitted your response."_qs, note);
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(picture);
            column->addWidget(text);
            showPart(note);
        } else {
            auto* view = new SubjectiveTestResultWidget;
            view->setObjectName(u"result"_qs);
            showPart(view);
        }
    } else {
        showPart(m_form);
        // The form can come back several times, after a load for instance. The flag keeps a second
        // chain of ticks from starting, which would make the clock run too fast. Once started, the
        // clock goes on while another part is shown.
        if (!m_countdownStarted) {
            m_countdownStarted = true;
            m_delay.startSingleShot(std::chrono::seconds(1), [this] { tick(); });
        }
    }
}

void QnaSubjectiveTest::tick() {
    // One delay after another: the chain ends with nothing left (the form stays and can still be
    // submitted), or when the form is closed, which stops its delay.
    if (m_remainingSeconds < 1) return;
    // The check above comes before the subtraction, so the count never drops below zero by
    // ticking. With 1 second left this shows "00:00" and sets one more delay, whose tick then ends
    // the chain.
    --m_remainingSeconds;
    m_countdown->setText(formatRemaining(m_remainingSeconds));
    m_delay.startSingleShot(std::chrono::seconds(1), [this] { tick(); });
}

void QnaSubjectiveTest::submit() {
    // Further presses are ignored until the answer to the first one has arrived.
    if (m_submitting) return;
    SubmitQnaAnswers event;
    event.test = m_test;
    // Each question gets an entry, an empty one if nothing was typed, so the positions still match
    // the questions.
    for (const QPlainTextEdit* field : m_fields) event.answers.push_back(field->toPlainText().toStdString());
    // Set before the event is sent, since applySubmission() ignores any state that arrives while
    // the flag is off.
    m_submitting = true;
    m_submission->add(std::move(event));
}

void QnaSubjectiveTest::applySubmission(const SubjectiveSubmissionState& state) {
    // Drops states that arrive when this form has no submission under way.
    if (!m_submitting) return;
    // Neither state is an outcome, so the flag stays set and the button stays blocked.
    if (std::holds_alternative<SubjectiveSubmissionIdle>(state) ||
        std::holds_alternative<SubjectiveSubmitting>(state))
        return;
    // Cleared for each outcome, so after a refusal or a failure the student can submit the same
    // answers again.
    m_submitting = false;
    if (const auto* done = std::get_if<SubjectiveSubmitted>(&state)) {
        UIHelper::showMessage(this, done->message);
        // The answer to this load, not the submission itself, decides which part takes the form's
        // place.
        m_attempts->add(LoadSubjectiveTestAttemptEvent{m_test.id.value_or(std::string())});
    } else if (const auto* refused = std::get_if<SubjectiveSubmitRefused>(&state)) {
        // Refused: the server's reason is shown; the answers stay.
        UIHelper::showMessage(this, refused->message);
    } else if (const auto* failed = std::get_if<SubjectiveSubmitFailed>(&state)) {
        UIHelper::showMessage(this, failed->text);
    }
}

}  // namespace app
