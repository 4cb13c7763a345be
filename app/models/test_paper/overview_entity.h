/*
 * Holds the result of scoring one attempt: overall score, the counts and times of correct, wrong
 * and unattempted questions, and one entry per section in paper order. TestHelper::prepareTestData
 * fills it in one pass over the paper's questions.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/section_overview_entity.h"

namespace app {

// The statistics of a whole attempt; written only.
struct OverviewEntity {
    double score = 0;
    std::int64_t correct = 0;
    std::int64_t incorrect = 0;
    std::int64_t unattempted = 0;
    double total = 0;  // the paper's "marks"
    std::int64_t correctAnswerTimeConsumed = 0;
    std::int64_t wrongAnswerTimeConsumed = 0;
    std::int64_t unAttemptedAnswerTimeConsumed = 0;
    std::int64_t totalTimeConsumed = 0;
    std::vector<SectionOverviewEntity> sectionOverviewEntityList;

    nlohmann::ordered_json toJson() const;
    bool operator==(const OverviewEntity&) const = default;
    std::size_t hash() const;
};

}  // namespace app
