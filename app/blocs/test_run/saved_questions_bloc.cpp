#include "app/blocs/test_run/saved_questions_bloc.h"

#include <QDateTime>

namespace app {

SavedQuestionsBloc::SavedQuestionsBloc() : Bloc(SavedQuestionsInitial{}) {
    on<RefreshSavedQuestionsEvent>([this](const RefreshSavedQuestionsEvent&, Emit emit) {
        // Two refreshes in one millisecond are two states all the same.
        emit(RefreshedSavedQuestionState{QDateTime::currentMSecsSinceEpoch(), ++m_serial});
    });
}

}  // namespace app
