/*
 * Keeps the attempted flags of a test: one event replaces the list, the other changes a single
 * flag in it.
 */
#include "app/blocs/test_run/is_attempted_bloc.h"

#include <algorithm>

namespace app {

IsAttemptedBloc::IsAttemptedBloc() : Bloc(IsQuestionAttemptedState{}) {
    on<InitiateListEvent>([](const InitiateListEvent& event, Emit emit) {
        // Clamped before the cast, since -1 would otherwise become a huge size.
        const auto count = static_cast<std::size_t>(std::max<std::int64_t>(event.count, 0));
        emit(IsQuestionAttemptedState{std::make_shared<std::vector<bool>>(count, false), 0});
    });
    on<MarkQuestionAsAttempted>([](const MarkQuestionAsAttempted& event, Emit emit) {
        IsQuestionAttemptedState current = emit.state();
        auto& flags = *current.flags;
        // A number outside the list changes nothing and tells no one.
        if (event.questionNumber < 1 || event.questionNumber > static_cast<std::int64_t>(flags.size()))
            return;
        flags[static_cast<std::size_t>(event.questionNumber - 1)] = event.attempted;
        // The copied state shares its list with the old one, so without this step the two would
        // compare equal.
        ++current.revision;
        emit(std::move(current));
    });
}

}  // namespace app
