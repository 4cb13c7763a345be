/*
 * Writes test statistics, overall and per section, as JSON and computes hashes for them. A section
 * is written through a key table, while the overall record appends its members by hand and nests
 * the section list. Both hashes start from 0 and fold in one field after another with mix(), and
 * the overall hash also folds in the hash of each section.
 */
#include "app/models/test_paper/overview_entity.h"

#include <functional>

#include "app/models/json_fields.h"

namespace app {
namespace {

template <typename T>
void mix(std::size_t& seed, const T& value) {
    // Shifting the old seed in makes the order count: correct 3 with incorrect 5 generally hashes
    // differently from 5 with 3, which a plain XOR of the two hashes would not tell apart.
    // Overflow just wraps, as the arithmetic is unsigned.
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

using SectionStats = SectionOverviewEntity;

const json::Fields<SectionStats> kSectionOverviewFields{
    "section statistics",
    {
        {"sectionName", &SectionStats::sectionName},
        {"sectionId", &SectionStats::sectionId},
        {"score", &SectionStats::score},
        {"correct", &SectionStats::correct},
        {"incorrect", &SectionStats::incorrect},
        {"unattempted", &SectionStats::unattempted},
        {"total", &SectionStats::total},
        {"correctAnswerTimeConsumed", &SectionStats::correctAnswerTimeConsumed},
        {"wrongAnswerTimeConsumed", &SectionStats::wrongAnswerTimeConsumed},
        {"unAttemptedAnswerTimeConsumed", &SectionStats::unAttemptedAnswerTimeConsumed},
        {"totalTimeConsumed", &SectionStats::totalTimeConsumed},
        {"cutoff_score", &SectionStats::cutoffScore},
    }};

}  // namespace

nlohmann::ordered_json SectionOverviewEntity::toJson() const { return kSectionOverviewFields.write(*this); }

// A field folded in here must also count in equality, or equal sections could get different
// hashes. The result is for use within one run, since std::hash promises no stable values beyond
// that.
std::size_t SectionOverviewEntity::hash() const {
    std::size_t seed = 0;
    mix(seed, sectionName);
    mix(seed, sectionId);
    mix(seed, score);
    for (std::int64_t n : {correct, incorrect, unattempted, total, correctAnswerTimeConsumed,
                           wrongAnswerTimeConsumed, unAttemptedAnswerTimeConsumed, totalTimeConsumed})
        mix(seed, n);
    mix(seed, cutoffScore);
    return seed;
}

// Written by hand: its list's elements have no reader, which a field table would need.
nlohmann::ordered_json OverviewEntity::toJson() const {
    // Nothing ties these calls to the struct, so a new member has to be appended here by hand as
    // well as added to hash().
    json::Json out = json::Json::object();
    json::appendMember(out, "score", score);
    json::appendMember(out, "correct", correct);
    json::appendMember(out, "incorrect", incorrect);
    json::appendMember(out, "unattempted", unattempted);
    json::appendMember(out, "total", total);
    json::appendMember(out, "correctAnswerTimeConsumed", correctAnswerTimeConsumed);
    json::appendMember(out, "wrongAnswerTimeConsumed", wrongAnswerTimeConsumed);
    json::appendMember(out, "unAttemptedAnswerTimeConsumed", unAttemptedAnswerTimeConsumed);
    json::appendMember(out, "totalTimeConsumed", totalTimeConsumed);
    json::appendMember(out, "sectionOverviewEntityList", json::listToJson(sectionOverviewEntityList));
    return out;
}

std::size_t OverviewEntity::hash() const {
    std::size_t seed = 0;
    mix(seed, score);
    mix(seed, total);
    for (std::int64_t n : {correct, incorrect, unattempted, correctAnswerTimeConsumed,
                           wrongAnswerTimeConsumed, unAttemptedAnswerTimeConsumed, totalTimeConsumed})
        mix(seed, n);
    // Sections are folded in list order, so the same sections in another order generally give
    // another hash. An empty list leaves the seed as it is.
    for (const auto& section : sectionOverviewEntityList) mix(seed, section.hash());
    return seed;
}

}  // namespace app
