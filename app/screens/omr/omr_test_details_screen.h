#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/models/test_omr/test_omr_solution_model.h"

class QPushButton;
class QVBoxLayout;

namespace app {

class OmrTestTimerBloc;

// The answer summary of an OMR attempt: the marking scheme, the answered and unanswered counts,
// the whole answer grid and, during an attempt, "Submit Test". Empty until a summary is shown.
class OMRTestDetailsScreen : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::weak_ptr<OmrTestBloc> omr;
        std::shared_ptr<OmrTestTimerBloc> timer;
        bool viewResult = false;
        std::optional<TestOmrSolutionModel> answerKey;
        // Asked to open the submit sheet for the summary shown (during an attempt only).
        std::function<void(const TestSummaryLoaded&)> submit;
    };

    explicit OMRTestDetailsScreen(Params params, QWidget* parent = nullptr);

    void showSummary(const TestSummaryLoaded& state);

    QWidget* backArrow() const { return m_back; }
    QPushButton* submitButton() const { return m_submit; }
    // The grid's rows of bubbles, one per question.
    std::vector<QWidget*> gridRows() const { return m_rows; }

private:
    Params m_params;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_back = nullptr;
    QPushButton* m_submit = nullptr;
    std::vector<QWidget*> m_rows;
    std::optional<TestSummaryLoaded> m_shown;
};

}  // namespace app
