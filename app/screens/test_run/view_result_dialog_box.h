#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_answer_paper.h"

namespace app {

// The dialog between a submitted test and its result. Stands in for the results' own gateway:
// it tells that the test has ended and opens the result screen by name.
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
    };

    static constexpr const char* kEnded = "Your test has ended. Please click on View Result to proceed.";
    static constexpr const char* kNotDeclared = "Results will be declared soon.";

    explicit ViewResultDialogBox(Params params, QWidget* parent = nullptr);
    const Params& params() const { return m_params; }

    // Opens the dialog over `context`'s navigator; a tap outside does not close it.
    static void open(QWidget* context, Params params);

private:
    void viewResult();
    // Closes the gateway, and the finished test's screen below it.
    void closeWithTest();

    Params m_params;
};

}  // namespace app
