#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace bench_support {

// The medians of a subject's and its anchor's figures, in seconds.
struct PairedMedians {
    double subject = 0;
    double anchor = 0;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration of `state` runs `subject` and `anchor` (each gives its seconds, none when it
// failed) one right after the other and each first in turn, so that both meet the same load of a
// shared machine and neither always finds warm what the other left; medians, so that a spike of
// that load or a first run that pays for the libraries' first use moves neither. The iteration's
// time is the subject's. None, the benchmark skipped with `subjectFailed` or `anchorFailed`, when
// one failed.
template <typename Subject, typename Anchor>
std::optional<PairedMedians> runInPairs(benchmark::State& state, Subject&& subject, Anchor&& anchor,
                                        const char* subjectFailed, const char* anchorFailed) {
    std::vector<double> subjects, anchors;
    bool subjectFirst = true;
    const auto runAnchor = [&] {
        const std::optional<double> seconds = anchor();
        if (seconds) anchors.push_back(*seconds);
        return seconds.has_value();
    };
    for (auto _ : state) {
        if (!subjectFirst && !runAnchor()) break;
        const std::optional<double> seconds = subject();
        if (!seconds) {
            state.SkipWithError(subjectFailed);
            return std::nullopt;
        }
        subjects.push_back(*seconds);
        state.SetIterationTime(*seconds);
        if (subjectFirst && !runAnchor()) break;
        subjectFirst = !subjectFirst;
    }
    if (anchors.size() != subjects.size()) {
        state.SkipWithError(anchorFailed);
        return std::nullopt;
    }
    return PairedMedians{median(subjects), median(anchors)};
}

}  // namespace bench_support
