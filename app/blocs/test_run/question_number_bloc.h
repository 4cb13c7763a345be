#pragma once

#include <cstdint>

#include "platform/bloc/bloc.h"

namespace app {

struct UpdateCurrentQuestionNumberEvent {
    std::int64_t currQuestionNumber = 1;
    bool operator==(const UpdateCurrentQuestionNumberEvent&) const = default;
};

struct CurrentQuestionNumberState {
    std::int64_t currQuestionNumber = 1;
    bool operator==(const CurrentQuestionNumberState&) const = default;
};

// The number of the question on screen, counted from 1 through the whole answer paper. It
// stores what it is sent; the senders move the pager.
class QuestionNumberBloc
    : public platform::Bloc<UpdateCurrentQuestionNumberEvent, CurrentQuestionNumberState> {
public:
    QuestionNumberBloc();
};

}  // namespace app
