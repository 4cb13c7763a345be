#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "app/models/test_paper/test_answer_paper.h"

namespace app {

// The count of the test timer bar: the remaining seconds of the test, or of each section in a
// sectional test, and what happens when one runs out. Screens draw it; the ticker feeds it.
class TestCountdown {
public:
    // What the seconds just counted ask of the screen.
    struct Step {
        std::optional<std::int64_t> jumpToQuestion;  // first question of the next section
        bool timeOut = false;                        // open the time-out submission
        bool operator==(const Step&) const = default;
    };

    // The paper's "time" split on "+" or ","; one entry per section when the parts match the
    // sections, otherwise one countdown of the whole test.
    explicit TestCountdown(const TestAnswerPaper& paper);

    // Counts `seconds` down (the ticks a stall missed come at once). An entry expires exactly once.
    Step advance(std::int64_t seconds);
    // The question on screen moved: its section becomes current from the next count.
    void setCurrentQuestion(std::int64_t number, const TestAnswerPaper& paper);

    // R: the current section's seconds left, never below 0.
    std::int64_t remaining() const;
    // R over the whole test time, for the ring.
    double ringValue() const;
    bool isTestRestricted() const { return m_sectional; }
    const std::vector<std::int64_t>& timeInSeconds() const { return m_timeInSeconds; }

    // 3725 -> "01:02:05"; negative counts show as "00:00:00".
    static QString formatRemaining(std::int64_t seconds);
    // The stopwatch: whole hours dropped, 3725 -> "02:05".
    static QString secondsToTimeConsumed(std::int64_t seconds);

private:
    std::size_t currentIndex() const;

    std::vector<std::int64_t> m_timeInSeconds;
    std::vector<std::int64_t> m_sectionsQuestionCount;
    std::vector<std::string> m_testSectionsId;
    std::string m_currentSectionId;
    std::optional<std::string> m_nextSectionId;
    std::int64_t m_totalTime = 0;
    bool m_sectional = false;
    bool m_timedOut = false;
};

}  // namespace app
