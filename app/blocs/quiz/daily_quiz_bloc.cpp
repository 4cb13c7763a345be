#include "app/blocs/quiz/daily_quiz_bloc.h"

#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

DailyQuizBloc::DailyQuizBloc(NetworkHelper& network) : Bloc(DailyQuizInitial{}), m_network(network) {
    on<LoadQuizRank>([this](const LoadQuizRank& event, Emit emit) { return loadQuizRank(event, emit); });
}

QCoro::Task<> DailyQuizBloc::loadQuizRank(LoadQuizRank event, Emit emit) {
    emit(QuizRankLoading{event.quizId});
    try {
        NetworkHelper::Params query{{"user_id", LocalRepo::getUserId()},
                                    {"quiz_id", event.quizId},
                                    {"marks", event.marks},
                                    {"max_marks", event.maxMarks}};
        QuizRankData rank = co_await m_network.getQuizRank(std::move(query));
        emit(QuizRankLoaded{std::move(rank), event.quizId});
    } catch (...) {
        emit(QuizQuestionsError{platform::currentExceptionText(), event.quizId});
    }
}

}  // namespace app
