#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The statistics of one section of an attempt; written into the answer file, never read.
struct SectionOverviewEntity {
    std::string sectionName;
    std::string sectionId;
    double score = 0;
    std::int64_t correct = 0;
    std::int64_t incorrect = 0;
    std::int64_t unattempted = 0;
    std::int64_t total = 0;  // the section's marks: whole parts of its positive marks
    std::int64_t correctAnswerTimeConsumed = 0;
    std::int64_t wrongAnswerTimeConsumed = 0;
    std::int64_t unAttemptedAnswerTimeConsumed = 0;
    std::int64_t totalTimeConsumed = 0;
    std::string cutoffScore;

    // Camel-case keys but "cutoff_score".
    nlohmann::ordered_json toJson() const;
    bool operator==(const SectionOverviewEntity&) const = default;
    std::size_t hash() const;
};

}  // namespace app
