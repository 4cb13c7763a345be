#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_maker/test_maker_data.h"

namespace app {

// The rules of the test maker's choices and form, and what it hands the test engine.
struct TestMakerForm {
    static constexpr int kMaxSelection = 5;
    static constexpr int kMaxQuestions = 50;

    static constexpr const char* kSelectionLimit = "You can select maximum 5 options only.";
    static constexpr const char* kNoSection = "Please select atleast one section to continue.";
    static constexpr const char* kInvalidNumber = "Please enter a valid number";
    static constexpr const char* kNoTimeLimit = "Please enter a time limit";
    static constexpr const char* kFixErrors = "Please fix all errors before submitting";
    static constexpr const char* kNoConfiguration = "Unable to load configuration. Please try again.";

    // A choice, by position in the reply; chosen in order.
    enum class Toggle { added, removed, refused };
    // Removes `position` when chosen; adds it at the end when fewer than kMaxSelection are chosen;
    // else refuses and leaves `chosen` as it was.
    static Toggle toggle(std::vector<int>& chosen, int position);

    // The most questions a section gives: its "max_questions", at most kMaxQuestions; a size that is
    // not a whole number gives the cap, and the server draws what it holds.
    static int limitOf(const TestMakerSectionData& section);
    // "Max allowed is <limit> questions".
    static QString overLimit(int limit);
    // While a count is typed: empty counts as 0; the message, or none.
    static std::optional<QString> typingMessage(const QString& text, int limit);
    // On submit: a count must be a whole number from 1 to the limit; the message, or none.
    static std::optional<QString> submitMessage(const QString& text, int limit);
    // The time limit in minutes: a whole number of at least 1, blanks around it ignored.
    static std::optional<int> timeLimit(const QString& text);

    // The series' ids in the order chosen, joined by ",".
    static QString joinedIds(const std::vector<TestMakerTestSeriesData>& chosen);
    // The body that asks the server to draw the questions; `counts` are checked counts, one per
    // section in the order chosen.
    static nlohmann::ordered_json generateBody(const QString& seriesIds,
                                               const std::vector<TestMakerSectionData>& sections,
                                               const std::vector<QString>& counts, const QString& time);
    // The test record the engine runs the custom test as; `now` is the moment of submission.
    static nlohmann::ordered_json customTest(const nlohmann::ordered_json& body, const QDateTime& now);
};

}  // namespace app
