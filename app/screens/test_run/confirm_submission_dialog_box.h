#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/test_submission.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QStackedWidget;

namespace app {

class TestPaperBloc;
class EndTestAttemptBloc;
class TestSubmissionButton;

// The one dialog through which an objective test ends: it asks, or at time-out submits at once,
// and on the server's answer hands over to the result gateway. Only one is open at a time; a
// time-out while it asks takes it over.
class ConfirmSubmissionDialogBox : public QWidget {
public:
    struct Params {
        std::string partialMarking;
        std::string questionsUrl;
        std::string translatedQuestionsUrl;
        bool isTimeOut = false;
        std::string testSubjectId;
        std::string testSeriesId;
        nlohmann::ordered_json testTitleData;
    };

    static constexpr const char* kQuestion = "Are you sure you want to submit the Test?";
    static constexpr const char* kPleaseWait = "Please wait...";
    static constexpr const char* kTimeOut = "Time Out!\nSubmitting your test...";
    static constexpr const char* kEndError = "Some Error Occurred!";

    // The parameters for the test record `test` ("partial_marking", the two question links,
    // "test_series_id") opened from the subject `subjectId`.
    static Params paramsOf(const nlohmann::ordered_json& test, std::string subjectId, bool isTimeOut);

    explicit ConfirmSubmissionDialogBox(Params params, QWidget* parent = nullptr);
    ~ConfirmSubmissionDialogBox() override;

    // Opens the dialog over `context`'s navigator, not closed by a tap outside. When one is open
    // already, a time-out takes it over and any other request is dropped; yields the dialog shown.
    static ConfirmSubmissionDialogBox* open(QWidget* context, Params params);
    static ConfirmSubmissionDialogBox* openInstance();

    // Time ran out while the dialog was open: it submits without asking (or goes on submitting).
    void takeOverForTimeOut();

    bool isTimeOut() const { return m_params.isTimeOut; }
    TestSubmission& submission() { return *m_submission; }
    // The text the dialog shows now (the question, a progress line or a failure).
    QString shownText() const;

private:
    QCoro::Task<bool> submitTest();
    void startTimeOutSubmission();
    void onSubmissionState(const TestSubmissionState& state);
    void render();
    void closeSelf();
    void leaveTest();
    TestSubmissionRequest request() const;

    Params m_params;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<EndTestAttemptBloc> m_attempts;
    std::unique_ptr<TestSubmission> m_submission;
    platform::Subscription m_paperSubscription;
    platform::Subscription m_attemptSubscription;
    platform::Subscription m_submissionSubscription;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_question = nullptr;
    TestSubmissionButton* m_button = nullptr;
    QLabel* m_progressText = nullptr;
    QLabel* m_failureText = nullptr;
    QPointer<QWidget> m_sheet;
    QPointer<QWidget> m_testPage;  // the test's screen, which leaves with the result gateway
    bool m_submitStarted = false;
    bool m_waitingForPaper = false;
    bool m_closed = false;
};

}  // namespace app
