/*
 * Sorts the answers of a stored OMR attempt into correct, incorrect and unattempted by looking
 * each one up in the stored key. The load handler runs straight through without waiting: it emits
 * loading, reads and parses the key, and emits either the score or an error. The scoring itself is
 * a static function that touches no storage.
 */
#include "app/blocs/test_result/omr_result_bloc.h"

#include <map>

#include "app/models/number_text.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

OmrResultBloc::OmrResultBloc() : Bloc(OmrResultInitial{}) {
    on<LoadOmrResult>([this](const LoadOmrResult& event, Emit emit) { load(event, emit); });
}

// With the fifth option free and a key of 1 A, 2 E, 3 C, the answers 1 A, 2 E, 3 E, 4 B give 1 and
// 2 correct, 3 and 4 unattempted. `model` must not be null; load checks that first.
OmrResultLoaded OmrResultBloc::score(std::shared_ptr<const TestOmrModel> model,
                                     const TestOmrSolutionModel& key) {
    OmrResultLoaded result;
    // Points into `key`, which outlives the map; the rows are copied only into the result.
    std::map<std::int64_t, const TestOmrSolution*> rows;
    if (key.data)
        for (const TestOmrSolution& row : *key.data)
            if (row.questionNo) rows.emplace(*row.questionNo, &row);  // the first row of a number
    // Only the exact text "0" counts; a missing setting leaves a wrong "E" incorrect.
    const bool fifthIsFree = model->enableNegativeMarksForFifthOption == std::optional<std::string>("0");
    for (const TestOmrAttemptModel& answer : *model->testAttempt) {
        const std::optional<std::int64_t> number = number_text::readWhole(answer.questionNo);
        const auto found = number ? rows.find(*number) : rows.end();
        if (found == rows.end()) {
            TestOmrSolution unknown;
            unknown.questionNo = number;
            result.unattempted.push_back(std::move(unknown));
            continue;
        }
        const TestOmrSolution& row = *found->second;
        if (answer.state == TestOmrAttemptState::unattempted)
            result.unattempted.push_back(row);
        else if (row.solution && answer.optionSelected == *row.solution)
            result.correct.push_back(row);
        else if (answer.optionSelected == "E" && fifthIsFree)
            result.unattempted.push_back(row);
        else
            result.incorrect.push_back(row);
    }
    // Moved last, because the loop above reads the answers through it.
    result.model = std::move(model);
    return result;
}

void OmrResultBloc::load(const LoadOmrResult& event, Emit emit) {
    emit(OmrResultLoading{});
    if (!event.model) {
        emit(OmrResultError{});
        return;
    }
    try {
        const std::optional<nlohmann::ordered_json> stored = LocalRepo::getOmrTestSolution(event.model->id);
        if (!stored) {
            emit(OmrResultError{});
            return;
        }
        const TestOmrSolutionModel key = TestOmrSolutionModel::fromJson(*stored);
        // A key without a list is an error, but an empty list is scored and leaves every answer
        // unattempted.
        if (!key.data) {
            emit(OmrResultError{});
            return;
        }
        emit(score(event.model, key));
    } catch (...) {
        platform::reportError(QStringLiteral("OmrResultBloc"), platform::currentExceptionText());
        emit(OmrResultError{});
    }
}

}  // namespace app
