#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/models/test_omr/test_omr_solution_model.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QStackedWidget;
class QToolButton;

namespace app {

class OMRControls;
class OMRTestDetailsScreen;
class OmrPaperView;

// An OMR attempt on one screen: the countdown bar, the question paper PDF and the answer panel,
// with the answer summary as a second layer. Opened from the instructions (start, resume,
// reattempt) or from the result (view-result mode: the solution PDF, the marks coloured against
// the key, no countdown and no submission).
class OmrQuestionPaperScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kSubmitted = "Your test has been submitted successfully !";
    static constexpr const char* kNotSubmitted =
        "Your answers have not reached the server yet. They are kept on this device.";
    static constexpr const char* kResultScreen = "OmrResultScreen";

    struct Params {
        bool isResume = false;
        bool reattempt = false;
        std::shared_ptr<TestOmrModel> omrTestHistory;
        QString solutionUrl;
        std::optional<QString> solutionPdfUrl;
        std::optional<TestOmrSolutionModel> answerKey;
    };

    explicit OmrQuestionPaperScreen(Params params, QWidget* parent = nullptr);
    ~OmrQuestionPaperScreen() override;

    bool isViewResult() const { return m_viewResult; }
    // What is on screen: "paper", "summary", "failed" (a start that did not happen) or
    // "pending" (a submission that did not reach the server).
    QString shownPart() const;
    QString countdownText() const;
    OMRControls* controls() const { return m_controls; }
    OMRTestDetailsScreen* summary() const { return m_summary; }
    OmrPaperView* paper() const { return m_paper; }
    QToolButton* menuButton() const { return m_menu; }
    QString failureMessage() const;

    void retry();
    void goBack();

private:
    void onAttempt(const OmrTestState& state);
    void onTimer(const OmrTestTimerState& state);
    void showQuestion(const QuestionLoaded& state);
    void buildTopBar();
    void openSubmitSheet(const TestSummaryLoaded& summary);
    void submit(std::shared_ptr<const TestOmrModel> record);
    void showFailure(const QString& message, bool pending);
    void closeProgress();
    void offerResult(const OmrTestSubmitted& submitted);
    void openResult(std::shared_ptr<const TestOmrModel> record);
    bool ours(const TestOmrModel* record) const;

    Params m_params;
    bool m_viewResult = false;
    std::shared_ptr<OmrTestBloc> m_omr;
    std::shared_ptr<OmrTestTimerBloc> m_timer;
    platform::Subscription m_omrSubscription;
    platform::Subscription m_timerSubscription;
    std::function<void()> m_retry;
    std::optional<std::int64_t> m_remaining;
    bool m_timerStarted = false;
    bool m_submitting = false;
    QPointer<QWidget> m_progress;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_paperLayer = nullptr;
    QWidget* m_topBar = nullptr;
    QLabel* m_countdown = nullptr;
    QToolButton* m_menu = nullptr;
    OmrPaperView* m_paper = nullptr;
    OMRControls* m_controls = nullptr;
    OMRTestDetailsScreen* m_summary = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureTitle = nullptr;
    QLabel* m_failureText = nullptr;
    std::optional<QuestionLoaded> m_shown;
};

}  // namespace app
