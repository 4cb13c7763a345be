#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/test_paper_state.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QProgressBar;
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

    // One palette circle.
    class PaletteCell;

private:
    // What the panel shows: the kind of the paper's state, and the paper when it is loaded.
    enum class Shown { nothing, error, loading, paper };
    struct SectionParts {
        std::shared_ptr<const TestAnswerSection> section;
        QProgressBar* progress = nullptr;
        QLabel* counts[3] = {};  // marked, answered, not answered
        std::vector<PaletteCell*> cells;
    };

    void showPaperState();
    void rebuild();
    // Brings the palette to `paper` cell by cell; false when its sections or questions differ
    // from the palette's, which is then built anew.
    bool updateInPlace(const TestAnswerPaper& paper);
    static void showCounts(SectionParts& parts);

    Params m_params;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<QuestionNumberBloc> m_numbers;
    platform::Subscription m_paperSubscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    Shown m_shown = Shown::nothing;
    std::shared_ptr<const TestAnswerPaper> m_paper;
    std::vector<SectionParts> m_sections;
};

}  // namespace app
