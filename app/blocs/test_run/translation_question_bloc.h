#pragma once

#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

struct EnableTranslation {
    bool operator==(const EnableTranslation&) const = default;
};
struct TranslateLanguageEvent {
    bool translated = false;
    bool operator==(const TranslateLanguageEvent&) const = default;
};
using TranslationQuestionEvent = std::variant<EnableTranslation, TranslateLanguageEvent>;

struct TranslationDisabled {
    bool operator==(const TranslationDisabled&) const = default;
};
struct TranslationEnabled {
    bool operator==(const TranslationEnabled&) const = default;
};
// `translated` true: the translated questions are shown.
struct IsTranslatedState {
    bool translated = false;
    bool operator==(const IsTranslatedState&) const = default;
};
using TranslationQuestionState = std::variant<TranslationDisabled, TranslationEnabled, IsTranslatedState>;

// Whether the running test's translation can be and is being shown. Enabling never leaves a
// chosen language: once the student flipped the switch, only the switch changes the state.
class TranslationQuestionBloc : public platform::Bloc<TranslationQuestionEvent, TranslationQuestionState> {
public:
    TranslationQuestionBloc();
};

}  // namespace app
