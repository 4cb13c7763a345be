#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/models/test_omr/test_omr_solution_model.h"

class QPushButton;
class QVBoxLayout;

namespace app {

class OmrTestBloc;
class OMRTestOptionsBuilder;
struct QuestionLoaded;

// The answer panel under the paper: the question's number, its bubbles and the moves to the
// question before and after. Empty until the first question is shown.
class OMRControls : public QWidget {
    Q_OBJECT
public:
    OMRControls(std::weak_ptr<OmrTestBloc> omr, bool viewResult,
                std::optional<TestOmrSolutionModel> answerKey, QWidget* parent = nullptr);

    void showQuestion(const QuestionLoaded& state);

    OMRTestOptionsBuilder* options() const { return m_options; }
    // Null while hidden.
    QPushButton* previousButton() const;
    QPushButton* forwardButton() const;
    QWidget* viewAllLink() const { return m_viewAll; }

private:
    std::weak_ptr<OmrTestBloc> m_omr;
    bool m_viewResult = false;
    std::optional<TestOmrSolutionModel> m_answerKey;
    QWidget* m_body = nullptr;
    OMRTestOptionsBuilder* m_options = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_forward = nullptr;
    QWidget* m_viewAll = nullptr;
};

}  // namespace app
