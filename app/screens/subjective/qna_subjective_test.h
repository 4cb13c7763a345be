#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/base/timer_seam.h"
#include "app/blocs/subjective/subjective_submission_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/models/test_pdf_data.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace app {

// A question-and-answer subjective test: every question with its answer field, a countdown of
// the test's duration and one submission of all answers. The countdown only informs: answers
// may still be submitted after it reaches zero. Once submitted, the result shows instead.
class QnaSubjectiveTest : public QWidget {
    Q_OBJECT

public:
    // Fails with std::invalid_argument when the test's "time" is not a decimal integer.
    explicit QnaSubjectiveTest(TestPDFData test, QWidget* parent = nullptr);

    // "loading", "error", "form", "submitted" or "result".
    QString shownPart() const;
    const std::vector<QPlainTextEdit*>& answerFields() const { return m_fields; }
    std::int64_t remainingSeconds() const { return m_remainingSeconds; }
    // The countdown as shown: "MM:SS" under an hour, else "HH:MM:SS".
    QString countdownText() const;
    void submit();
    // The form is shown with something typed, which leaving would lose.
    bool hasTypedAnswers() const;

    static QString formatRemaining(std::int64_t seconds);

private:
    void apply(const SubjectiveTestAttemptState& state);
    void applySubmission(const SubjectiveSubmissionState& state);
    void showPart(QWidget* part);
    void tick();

    TestPDFData m_test;
    std::shared_ptr<SubjectiveTestAttemptBloc> m_attempts;
    std::shared_ptr<SubjectiveSubmissionBloc> m_submission;
    platform::Subscription m_attemptSubscription;
    platform::Subscription m_submissionSubscription;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_other = nullptr;
    std::vector<QPlainTextEdit*> m_fields;
    QLabel* m_countdown = nullptr;
    std::int64_t m_totalSeconds = 0;
    std::int64_t m_remainingSeconds = 0;
    bool m_countdownStarted = false;
    bool m_submitting = false;
    TimerSeam m_delay;
};

}  // namespace app
