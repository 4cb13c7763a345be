#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/models/quiz_titles_data.h"
#include "app/models/test_paper/quiz_questions_data.h"
#include "app/models/test_paper/quiz_rank_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The quizzes of an exam ("": the latest quizzes).
struct LoadQuizTitles {
    QString start = QStringLiteral("-1");
    QString exam;
    bool operator==(const LoadQuizTitles&) const = default;
};
// The questions of one quiz, for the screen `requester` (the one that shows the wait and opens the
// quiz page); `title` is the quiz page's title.
struct LoadQuizQuestions {
    QString start = QStringLiteral("-1");
    QString title;
    QuizTitlesData quiz;
    QString requester;
    bool operator==(const LoadQuizQuestions&) const = default;
};
// Asks for the student's rank after a quiz: "marks" is the score the quiz overview shows.
struct LoadQuizRank {
    std::string marks;
    std::string maxMarks;
    std::string quizId;
    bool operator==(const LoadQuizRank&) const = default;
};
using DailyQuizEvent = std::variant<LoadQuizTitles, LoadQuizQuestions, LoadQuizRank>;

struct DailyQuizInitial {
    bool operator==(const DailyQuizInitial&) const = default;
};
// The quiz-list states carry their exam: each tab draws only its own list.
struct QuizTitlesLoading {
    QString exam;
    bool operator==(const QuizTitlesLoading&) const = default;
};
struct QuizTitlesLoaded {
    QString exam;
    std::vector<QuizTitlesData> quizzes;
    bool operator==(const QuizTitlesLoaded&) const = default;
};
struct NoQuizTitles {
    QString exam;
    bool operator==(const NoQuizTitles&) const = default;
};
struct DailyQuizError {
    QString exam;
    QString message;
    bool operator==(const DailyQuizError&) const = default;
};
// The question states carry the screen that asked: only it closes its wait and answers. They name
// no quiz id, which the rank's states keep to themselves.
struct QuizQuestionsLoading {
    QString requester;
    bool operator==(const QuizQuestionsLoading&) const = default;
};
struct QuizQuestionsLoaded {
    QString requester;
    std::vector<QuizQuestionsData> questions;
    QString title;
    QuizTitlesData quiz;
    bool operator==(const QuizQuestionsLoaded&) const = default;
};
struct QuizQuestionsNoData {
    QString requester;
    bool operator==(const QuizQuestionsNoData&) const = default;
};
struct QuizQuestionsError {
    QString message;
    QString requester;
    bool operator==(const QuizQuestionsError&) const = default;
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
// A failed rank: the quiz overview's own error, never a question state.
struct QuizRankError {
    QString message;
    std::string quizId;
    bool operator==(const QuizRankError&) const = default;
};
using DailyQuizState =
    std::variant<DailyQuizInitial, QuizTitlesLoading, QuizTitlesLoaded, NoQuizTitles, DailyQuizError,
                 QuizQuestionsLoading, QuizQuestionsLoaded, QuizQuestionsNoData, QuizQuestionsError,
                 QuizRankLoading, QuizRankLoaded, QuizRankError>;

// The quiz lists, the questions of a quiz and the rank after one, provided at the app root. Every
// state names what it answers (the exam, the asking screen, the quiz), so a tab, a list screen or
// an overview ignores what another asked; a list reply a newer request for that exam replaced is
// dropped.
class DailyQuizBloc : public platform::Bloc<DailyQuizEvent, DailyQuizState> {
public:
    // `network` must outlive the state machine.
    explicit DailyQuizBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadQuizTitles(DailyQuizBloc* self, LoadQuizTitles event, Emit emit);
    static QCoro::Task<> loadQuizQuestions(NetworkHelper* network, LoadQuizQuestions event, Emit emit);
    QCoro::Task<> loadQuizRank(LoadQuizRank event, Emit emit);

    NetworkHelper& m_network;
    std::map<QString, std::uint64_t> m_latestList;
};

// The live window of a quiz, on the app's clock (whole milliseconds; server texts are local times).
struct QuizWindow {
    enum class Status { none, upcoming, ended };
    // The card's status line: none inside the window, for equal ends, for an end before a start
    // that has passed, or without dates; upcoming before the start; ended once it has passed.
    static Status checkStatus(const QuizTitlesData& quiz, const QDateTime& now);
    enum class Attempt { start, ended, notLive };
    // What a tap on "Attempt" does: an end before now has ended, else a start after now is not live.
    static Attempt attempt(const QuizTitlesData& quiz, const QDateTime& now);

    static constexpr const char* kEnded = "Quiz has ended";
    static constexpr const char* kNotLive = "Quiz has not live yet";
    static constexpr const char* kTestEnded = "Test has ended";
    // "Quiz will go live at yyyy-MM-dd HH:mm:ss".
    static QString liveAt(const QuizTitlesData& quiz);
};

}  // namespace app
