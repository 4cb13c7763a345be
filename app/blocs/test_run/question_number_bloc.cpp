/*
 * Replaces the current question number with the one the event carries, without checking its range.
 */
#include "app/blocs/test_run/question_number_bloc.h"

namespace app {

QuestionNumberBloc::QuestionNumberBloc() : Bloc(CurrentQuestionNumberState{}) {
    on<UpdateCurrentQuestionNumberEvent>([](const UpdateCurrentQuestionNumberEvent& event, Emit emit) {
        emit(CurrentQuestionNumberState{event.currQuestionNumber});
    });
}

}  // namespace app
