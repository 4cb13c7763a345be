#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class LoadFailureView;
class PrimaryButton;

// The dialog between a finished test and its result. It says when the result is not declared;
// otherwise it has the result fetched and assembled (at once from a test's card, on "VIEW RESULT"
// after a submission), then closes and opens the screen the configuration chooses: the one-page
// analysis, or the tabbed result. A failed assembly stays in the dialog, said plainly, with a
// Retry and a way out. It acts only on the answers to its own request, and opens a result screen
// at most once. After a submission every way out also closes the finished test's screen.
class ViewResultDialogBox : public QWidget {
public:
    struct Params {
        std::string testId;
        std::shared_ptr<const TestAnswerPaper> answerPaper;  // the paper just submitted, or none
        nlohmann::ordered_json testTitleData;
        std::string partialMarking;
        std::string questionsUrl;
        std::string translatedQuestionsUrl;
        bool afterSubmission = false;
        std::string testSubjectId;
        std::string testSeriesId;
        // After a submission: the test's screen, which leaves the stack when the gateway closes.
        QPointer<QWidget> testScreen;
        // A test of a test pass: its result is assembled on the test-pass server.
        bool testPass = false;
    };

    static constexpr const char* kEnded = "Your test has ended. Please click on View Result to proceed.";
    static constexpr const char* kNotDeclared = "Results will be declared soon.";
    static constexpr const char* kGenerating = "Generating Report - Please wait";
    static constexpr const char* kNoData = "No Data Found!";
    static constexpr const char* kFailed = "Something went wrong. Please try again.";

    // `bloc` assembles the result; by default a machine of the dialog's own on the app's network
    // operations.
    explicit ViewResultDialogBox(Params params, std::shared_ptr<TestResultDataBloc> bloc = nullptr,
                                 QWidget* parent = nullptr);
    const Params& params() const { return m_params; }
    TestResultDataBloc* bloc() const { return m_bloc.get(); }
    // The text on show ("Generating Report - Please wait" while the result is assembled, the
    // failure's sentence after a failed one).
    QString text() const;
    // The failure's Retry and "Close" while a failed assembly is shown, else null.
    QWidget* retryButton() const;
    QWidget* closeButton() const;
    bool navigated() const { return m_navigated; }

    // Opens the dialog over `context`'s navigator; a tap outside does not close it.
    static void open(QWidget* context, Params params);
    // The dialog's fields for a test's card: "test" (the test record), "testSeriesId", "subjectId".
    static Params paramsOfCard(const nlohmann::ordered_json& test, const std::string& testSeriesId,
                               const std::string& subjectId);

private:
    void request();
    void viewResult();
    void apply(const TestResultDataState& state);
    void finish(const TestResultDataLoaded& loaded);
    void closeWith(const QString& message);
    // Closes the gateway, and the finished test's screen below it.
    void closeWithTest();
    void showGenerating(bool generating);
    void showFailure(const QString& message);

    Params m_params;
    std::shared_ptr<TestResultDataBloc> m_bloc;
    platform::Subscription m_subscription;
    QLabel* m_text = nullptr;
    PrimaryButton* m_button = nullptr;
    QWidget* m_generating = nullptr;
    QWidget* m_failure = nullptr;
    LoadFailureView* m_failureView = nullptr;
    std::uint64_t m_ticket = 0;
    bool m_navigated = false;
};

}  // namespace app
