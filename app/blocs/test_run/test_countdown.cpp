/*
 * Counts a test down second by second, either as one total or with one entry per section. The
 * constructor chooses the mode from the paper's time text; advance() then takes seconds off the
 * current entry and reports a jump to the next section or the end of the test. A section change,
 * whether from an expiry or from setCurrentQuestion(), is parked in m_nextSectionId and takes
 * effect with the next counted second.
 */
#include "app/blocs/test_run/test_countdown.h"

#include <algorithm>

#include "app/models/test_paper/test_helper.h"

namespace app {

namespace {

// Empty parts are dropped, while an unreadable one becomes 0 and keeps its place: "60 + 30" gives
// {60, 30} and "20,,x" gives {20, 0}.
std::vector<std::int64_t> minutesOfParts(const std::string& time) {
    std::vector<std::int64_t> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty()) {
            try {
                parts.push_back(std::stoll(part));
            } catch (...) {
                parts.push_back(0);
            }
        }
        part.clear();
    };
    for (char c : time) {
        if (c == '+' || c == ',') {
            flush();
        } else if (c != ' ') {
            part += c;
        }
    }
    flush();
    return parts;
}

QString twoDigits(std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

TestCountdown::TestCountdown(const TestAnswerPaper& paper) {
    m_totalTime = TestHelper::getTotalTestTime(paper.time);
    for (const auto& section : paper.testSections) {
        m_testSectionsId.push_back(section->sectionId);
        // Holds the number of the section's first question, not a count; advance() uses it as the
        // jump target.
        m_sectionsQuestionCount.push_back(
            section->questions.empty() ? 0 : section->questions.front()->questionNumber);
    }
    if (!m_testSectionsId.empty()) m_currentSectionId = m_testSectionsId.front();
    const auto parts = minutesOfParts(paper.time);
    // The sizes must match because currentIndex() uses a section's position as the index into
    // m_timeInSeconds.
    m_sectional = TestHelper::isTestRestricted(paper.time) && parts.size() > 1 &&
                  parts.size() == m_testSectionsId.size();
    if (m_sectional) {
        for (auto minutes : parts) m_timeInSeconds.push_back(minutes * 60);
    } else {
        m_timeInSeconds.push_back(m_totalTime * 60);
    }
}

// Falls back to 0 for a whole-test count or an unknown section id; the constructor puts at least
// one entry in the list, so the index is valid.
std::size_t TestCountdown::currentIndex() const {
    if (!m_sectional) return 0;
    const auto it = std::find(m_testSectionsId.begin(), m_testSectionsId.end(), m_currentSectionId);
    return it == m_testSectionsId.end() ? 0 : static_cast<std::size_t>(it - m_testSectionsId.begin());
}

void TestCountdown::setCurrentQuestion(std::int64_t number, const TestAnswerPaper& paper) {
    const std::string id = TestHelper::getTestSectionIdFromCurrentQuestion(number, paper);
    if (!id.empty()) m_nextSectionId = id;
}

TestCountdown::Step TestCountdown::advance(std::int64_t seconds) {
    Step step;
    // Counting singly lets a stall cross a section border: with {2, 60} left, advance(5) empties
    // the first entry, sets the jump and takes the other three seconds from the second, leaving
    // {0, 57}.
    for (std::int64_t i = 0; i < seconds && !m_timedOut; ++i) {
        // A section change is shown from the count after it, so its 00:00:00 stays one second.
        if (m_nextSectionId) {
            m_currentSectionId = *m_nextSectionId;
            m_nextSectionId.reset();
        }
        auto& entry = m_timeInSeconds[currentIndex()];
        // Going back to a section that has run out changes nothing and does not fire its expiry
        // again.
        if (entry <= 0) continue;
        if (--entry != 0) continue;
        const std::size_t index = currentIndex();
        if (m_sectional && index + 1 < m_testSectionsId.size()) {
            const std::int64_t first = m_sectionsQuestionCount[index + 1];
            step.jumpToQuestion = first;
            m_nextSectionId = m_testSectionsId[index + 1];
            continue;
        }
        m_timedOut = true;
        step.timeOut = true;
    }
    return step;
}

std::int64_t TestCountdown::remaining() const {
    return std::max<std::int64_t>(m_timeInSeconds[currentIndex()], 0);
}

double TestCountdown::ringValue() const {
    if (m_totalTime <= 0) return 0.0;
    // Measured against the whole test even in a sectional one: a 30-minute section of a 90-minute
    // test starts at about 0.33.
    return static_cast<double>(remaining()) / static_cast<double>(m_totalTime * 60);
}

QString TestCountdown::formatRemaining(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60));
}

QString TestCountdown::secondsToTimeConsumed(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0) % 3600;
    return QStringLiteral("%1:%2").arg(twoDigits(seconds / 60), twoDigits(seconds % 60));
}

}  // namespace app
