#pragma once

#include <memory>
#include <QString>
#include <variant>
#include <vector>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_omr/test_omr_solution_model.h"
#include "platform/bloc/bloc.h"

namespace app {

struct LoadOmrResult {
    std::shared_ptr<const TestOmrModel> model;
    bool operator==(const LoadOmrResult&) const = default;
};
using OmrResultEvent = std::variant<LoadOmrResult>;

struct OmrResultInitial {
    bool operator==(const OmrResultInitial&) const = default;
};
struct OmrResultLoading {
    bool operator==(const OmrResultLoading&) const = default;
};
// The key rows of the answers by outcome, each list in the order of the answers.
struct OmrResultLoaded {
    std::vector<TestOmrSolution> correct, incorrect, unattempted;
    std::shared_ptr<const TestOmrModel> model;
    bool operator==(const OmrResultLoaded&) const = default;
};
struct OmrResultError {
    static constexpr const char* kNoSolutions = "No solutions found";
    QString error = QString::fromLatin1(kNoSolutions);
    bool operator==(const OmrResultError&) const = default;
};
using OmrResultState = std::variant<OmrResultInitial, OmrResultLoading, OmrResultLoaded, OmrResultError>;

// Scores one stored OMR attempt against its stored key, on the device and without a request. The
// stored attempt is only read: showing a result never changes it.
class OmrResultBloc : public platform::Bloc<OmrResultEvent, OmrResultState> {
public:
    OmrResultBloc();

    // Each answer is scored against the key row of its own question number, wherever that row
    // stands in the key. An answer left unattempted, or one whose question has no key row,
    // counts as unattempted (with a row of its number and no solution when the key has none); a
    // selected "E" that is not the key counts as unattempted when the fifth option carries no
    // negative marks ("enable_negative_marks_for_fifth_option" "0").
    static OmrResultLoaded score(std::shared_ptr<const TestOmrModel> model, const TestOmrSolutionModel& key);

private:
    void load(const LoadOmrResult& event, Emit emit);
};

}  // namespace app
