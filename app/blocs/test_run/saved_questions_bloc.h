#pragma once

#include <cstdint>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

struct RefreshSavedQuestionsEvent {
    bool operator==(const RefreshSavedQuestionsEvent&) const = default;
};
using SavedQuestionsEvent = std::variant<RefreshSavedQuestionsEvent>;

struct SavedQuestionsInitial {
    bool operator==(const SavedQuestionsInitial&) const = default;
};
// Carries the time of the refresh, so that every refresh is a new state.
struct RefreshedSavedQuestionState {
    std::int64_t refreshedAtMs = 0;
    std::uint64_t serial = 0;
    bool operator==(const RefreshedSavedQuestionState&) const = default;
};
using SavedQuestionsState = std::variant<SavedQuestionsInitial, RefreshedSavedQuestionState>;

// Tells the saved-question screens to load their list again after a question was saved or
// removed elsewhere.
class SavedQuestionsBloc : public platform::Bloc<SavedQuestionsEvent, SavedQuestionsState> {
public:
    SavedQuestionsBloc();

private:
    std::uint64_t m_serial = 0;
};

}  // namespace app
