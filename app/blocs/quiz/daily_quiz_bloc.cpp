/*
 * Answers requests for an exam's quiz list, a quiz's questions and the rank after a quiz, and
 * compares a quiz's dates with a given time. Each handler emits a loading state, awaits its
 * network call and turns the outcome into a data or error state. List requests are numbered per
 * exam, and one that has been overtaken ends silently; the other two handlers report every outcome
 * under the requester or quiz id.
 */
#include "app/blocs/quiz/daily_quiz_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

DailyQuizBloc::DailyQuizBloc(NetworkHelper& network) : Bloc(DailyQuizInitial{}), m_network(network) {
    on<LoadQuizTitles>(
        [this](const LoadQuizTitles& event, Emit emit) { return loadQuizTitles(this, event, emit); });
    on<LoadQuizQuestions>([this](const LoadQuizQuestions& event, Emit emit) {
        return loadQuizQuestions(&m_network, event, emit);
    });
    on<LoadQuizRank>([this](const LoadQuizRank& event, Emit emit) { return loadQuizRank(event, emit); });
}

QCoro::Task<> DailyQuizBloc::loadQuizTitles(DailyQuizBloc* self, LoadQuizTitles event, Emit emit) {
    // The first request for an exam creates its counter at 0 and takes number 1. If a second one
    // starts while the first waits, the first finds 2 in the map and stops; other exams are
    // unaffected.
    const std::uint64_t mine = ++self->m_latestList[event.exam];
    const auto superseded = [&] { return emit.isDone() || self->m_latestList[event.exam] != mine; };
    emit(QuizTitlesLoading{event.exam});
    try {
        NetworkHelper::Params query{{"start", event.start.toStdString()},
                                    {"userid", LocalRepo::getUserId()},
                                    {"uniqueexam", event.exam.toStdString()}};
        std::vector<QuizTitlesData> quizzes = co_await self->m_network.getQuizTitles(std::move(query));
        if (superseded()) co_return;
        if (quizzes.empty()) {
            emit(NoQuizTitles{event.exam});
            co_return;
        }
        emit(QuizTitlesLoaded{event.exam, std::move(quizzes)});
    } catch (...) {
        // A late failure is dropped as well, or it would put an error over the newer request's
        // list.
        if (superseded()) co_return;
        emit(DailyQuizError{event.exam, platform::currentExceptionText()});
    }
}

QCoro::Task<> DailyQuizBloc::loadQuizQuestions(NetworkHelper* network, LoadQuizQuestions event, Emit emit) {
    emit(QuizQuestionsLoading{event.requester});
    try {
        NetworkHelper::Params query{{"start", event.start.toStdString()}, {"quizid", event.quiz.id}};
        std::vector<QuizQuestionsData> questions = co_await network->getQuizQuestions(std::move(query));
        if (questions.empty()) {
            emit(QuizQuestionsNoData{event.requester});
            co_return;
        }
        emit(QuizQuestionsLoaded{event.requester, std::move(questions), event.title, event.quiz});
    } catch (...) {
        emit(QuizQuestionsError{platform::currentExceptionText(), event.requester});
    }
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
        emit(QuizRankError{NetworkFailure::currentSentence(), event.quizId});
    }
}

QuizWindow::Status QuizWindow::checkStatus(const QuizTitlesData& quiz, const QDateTime& now) {
    if (!quiz.datetimestart.isValid() || !quiz.datetimeend.isValid()) return Status::none;
    const qint64 start = quiz.datetimestart.toMSecsSinceEpoch();
    const qint64 end = quiz.datetimeend.toMSecsSinceEpoch();
    const qint64 at = now.toMSecsSinceEpoch();
    // Both ends are inclusive: with start 1000 and end 2000, times 1000 and 2000 give none, 999
    // gives upcoming and 2001 gives ended. With the ends reversed (start 2000, end 1000), 1500 is
    // still upcoming and 2500 gives none.
    if ((start <= at && at <= end) || start == end || (end < start && start <= at)) return Status::none;
    if (at < start) return Status::upcoming;
    return Status::ended;
}

QuizWindow::Attempt QuizWindow::attempt(const QuizTitlesData& quiz, const QDateTime& now) {
    const qint64 at = now.toMSecsSinceEpoch();
    // The end is tested first, so the reversed window above gives ended at 1500. Each date counts
    // only when valid, so a quiz without dates can be started.
    if (quiz.datetimeend.isValid() && quiz.datetimeend.toMSecsSinceEpoch() < at) return Attempt::ended;
    if (quiz.datetimestart.isValid() && quiz.datetimestart.toMSecsSinceEpoch() > at) return Attempt::notLive;
    return Attempt::start;
}

QString QuizWindow::liveAt(const QuizTitlesData& quiz) {
    // Needs a valid start, since an invalid one formats as empty text.
    return u"Quiz will go live at "_qs + quiz.datetimestart.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
}

}  // namespace app
