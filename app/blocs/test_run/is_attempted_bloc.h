#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/bloc/bloc.h"

namespace app {

struct InitiateListEvent {
    std::int64_t count = 0;
    bool operator==(const InitiateListEvent&) const = default;
};
struct MarkQuestionAsAttempted {
    std::int64_t questionNumber = 0;
    bool attempted = false;
    bool operator==(const MarkQuestionAsAttempted&) const = default;
};
using IsAttemptedEvent = std::variant<InitiateListEvent, MarkQuestionAsAttempted>;

// One flag per question (position = number - 1). The list is shared: a mark changes it in place,
// so a reader holding an earlier state of the same test sees the change. `revision` counts the
// marks, so that each one reaches the listeners although the list is the same.
struct IsQuestionAttemptedState {
    std::shared_ptr<std::vector<bool>> flags = std::make_shared<std::vector<bool>>();
    std::uint64_t revision = 0;
    bool operator==(const IsQuestionAttemptedState&) const = default;
};

// What the student did on each question of the running test: an option tap or a typed answer
// sets its flag, "Clear Response" clears it.
class IsAttemptedBloc : public platform::Bloc<IsAttemptedEvent, IsQuestionAttemptedState> {
public:
    IsAttemptedBloc();
};

}  // namespace app
