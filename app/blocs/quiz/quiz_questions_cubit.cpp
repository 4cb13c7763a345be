/*
 * Loads one quiz's questions and reports them twice, as state for listeners and as the task's
 * result for the caller.
 */
#include "app/blocs/quiz/quiz_questions_cubit.h"

#include "app/api/network_helper.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

QuizQuestionsCubit::QuizQuestionsCubit(NetworkHelper& network)
    : Cubit(QuizQuestionsState{}), m_network(network) {}

std::shared_ptr<QuizQuestionsCubit> QuizQuestionsCubit::create(const QObject* from) {
    return std::make_shared<QuizQuestionsCubit>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

QCoro::Task<std::vector<QuizQuestionsData>> QuizQuestionsCubit::load(std::string quizId) {
    // Taken before the wait, so the emits after it go through the core and not through the cubit.
    auto core = this->core();
    emit({true, std::nullopt, std::nullopt});
    try {
        NetworkHelper::Params query{{"start", "-1"}, {"quizid", quizId}};
        std::vector<QuizQuestionsData> questions = co_await m_network.getQuizQuestions(std::move(query));
        // The list is copied into the state because it is also returned below.
        core->emit({false, questions, std::nullopt});
        co_return questions;
    } catch (...) {
        core->emit({false, std::nullopt, platform::currentExceptionText()});
        throw;
    }
}

}  // namespace app
