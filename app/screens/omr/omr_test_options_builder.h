#pragma once

#include <QScrollArea>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_omr/test_omr_solution_model.h"

class QToolButton;

namespace app {

class OmrTestBloc;

// The answer bubbles of one OMR question, in a row that scrolls sideways when it does not fit.
// A tap answers the question, or (where taps do not answer) shows it.
class OMRTestOptionsBuilder : public QScrollArea {
    Q_OBJECT
public:
    enum class Fill { white, green, red };

    struct Params {
        std::shared_ptr<TestOmrModel> record;
        std::size_t index = 0;
        std::optional<TestOmrSolutionModel> answerKey;
        bool answers = false;
        std::weak_ptr<OmrTestBloc> omr;
    };

    explicit OMRTestOptionsBuilder(Params params, QWidget* parent = nullptr);

    // The fill of bubble `letter`: against the key entry when there is one (the key's letter
    // green, a wrong mark red), else green only for the letter marked.
    static Fill fillOf(const TestOmrAttemptModel& entry, const TestOmrSolution* keyEntry,
                       const std::string& letter);

    const std::vector<QToolButton*>& bubbles() const { return m_bubbles; }

private:
    void tap(const std::string& letter);

    Params m_params;
    std::vector<QToolButton*> m_bubbles;
};

}  // namespace app
