#pragma once

#include <QString>
#include <string>
#include <variant>

#include "app/models/test_paper/quiz_rank_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Asks for the student's rank after a quiz: "marks" is the score the quiz overview shows.
struct LoadQuizRank {
    std::string marks;
    std::string maxMarks;
    std::string quizId;
    bool operator==(const LoadQuizRank&) const = default;
};
using DailyQuizEvent = std::variant<LoadQuizRank>;

struct DailyQuizInitial {
    bool operator==(const DailyQuizInitial&) const = default;
};
struct QuizRankLoading {
    std::string quizId;
    bool operator==(const QuizRankLoading&) const = default;
};
struct QuizRankLoaded {
    QuizRankData data;
    std::string quizId;
    bool operator==(const QuizRankLoaded&) const = default;
};
struct QuizQuestionsError {
    QString message;
    std::string quizId;
    bool operator==(const QuizQuestionsError&) const = default;
};
using DailyQuizState = std::variant<DailyQuizInitial, QuizRankLoading, QuizRankLoaded, QuizQuestionsError>;

// The quiz lists' state machine, provided at the app root; here its rank request. States carry
// the quiz they answer, so an overview ignores a late answer about another quiz.
class DailyQuizBloc : public platform::Bloc<DailyQuizEvent, DailyQuizState> {
public:
    // `network` must outlive the state machine.
    explicit DailyQuizBloc(NetworkHelper& network);

private:
    QCoro::Task<> loadQuizRank(LoadQuizRank event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
