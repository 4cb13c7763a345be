#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/test_paper_state.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

class QuestionNumberBloc;
class QuestionPageController;
class TestPaperBloc;

// The side panel of a running test: the palette of every section with each question's state and
// the section's progress, jumps to a question, "Submit Section" in sectional tests and "Submit
// Test".
class TestEndDrawer : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QuestionPageController* controller = nullptr;
        nlohmann::ordered_json test;  // "attempt_mandatory", "partial_marking", the links, "test_series_id"
        std::string subjectId;
        std::function<void()> close;  // closes the panel
    };

    static constexpr const char* kSubmitSectionQuestion = "Are you sure you want to submit this section?";

    explicit TestEndDrawer(Params params, QWidget* parent = nullptr);

    struct SectionCounts {
        int notAnswered = 0;
        int answered = 0;
        int marked = 0;
        double progress() const;
    };
    static SectionCounts countsOf(const TestAnswerSection& section);

    // What the student can do on the panel.
    void tapQuestion(std::int64_t number);
    void submitSection();         // asks first
    void confirmSubmitSection();  // the "YES" of the question
    void submitTest();
    bool showsSubmitSection() const;

private:
    void rebuild();

    Params m_params;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<QuestionNumberBloc> m_numbers;
    platform::Subscription m_paperSubscription;
    platform::Subscription m_numberSubscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
