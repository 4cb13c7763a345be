/*
 * Tracks whether a translation is available and shown: enabling counts only until a language is
 * chosen, while a choice replaces whatever state there is.
 */
#include "app/blocs/test_run/translation_question_bloc.h"

namespace app {

TranslationQuestionBloc::TranslationQuestionBloc() : Bloc(TranslationDisabled{}) {
    on<EnableTranslation>([](const EnableTranslation&, Emit emit) {
        if (std::holds_alternative<IsTranslatedState>(emit.state())) return;
        emit(TranslationEnabled{});
    });
    on<TranslateLanguageEvent>(
        [](const TranslateLanguageEvent& event, Emit emit) { emit(IsTranslatedState{event.translated}); });
}

}  // namespace app
