/*
 * Scores a finished quiz locally, asks the shared quiz bloc for the rank of that score, and shows
 * whichever stage the request has reached. The constructor fixes the score, subscribes, sends the
 * request and draws the current state; from then on each state the bloc emits goes through draw,
 * which swaps the widget below the app bar. The bloc may carry states of other quizzes, so draw
 * filters them by quiz id. The buttons on the result lead to the solutions, back one route, or to
 * the daily quiz list.
 */
#include "app/screens/test_screen/quiz_overview.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/helpers/asset_helper.h"
#include "app/models/json_read.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/test_result/result_pages.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/loading.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {

namespace {

// A score field read as a whole number, or `fallback`.
std::int64_t scoreField(const std::string& text, std::int64_t fallback) {
    // The whole text has to parse: "4" gives 4, while "1.5" or an empty text gives the fallback.
    bool ok = false;
    const qlonglong value = QString::fromStdString(text).toLongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// Adds the marks of each right answer and subtracts those of each other entry. A correct score
// below 1 counts as 1, and the sign of the negative score is dropped, so "1" and "-1" both cost
// one mark. With 4 for right and 1 for wrong, two right and one wrong give 4 + 4 - 1 = 7. The
// total can go below zero. An entry without a user answer is charged like a wrong one, so callers
// pass just the questions that were answered.
std::int64_t QuizOverview::getScore(const std::vector<QuizQuestionsData>& answeredQuestions) {
    std::int64_t score = 0;
    for (const auto& entry : answeredQuestions) {
        const std::int64_t correct = scoreField(entry.correctScore, 1);
        const std::int64_t negative = scoreField(entry.negativeScore, 0);
        if (entry.userAnswer && entry.answer == *entry.userAnswer)
            score += correct < 1 ? 1 : correct;
        else
            score -= std::llabs(negative);
    }
    return score;
}

// m_score is computed from m_params, not from the parameter, which has been moved from by then;
// this relies on m_params being declared before m_score in the class.
QuizOverview::QuizOverview(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_score(getScore(m_params.answeredQuestions)),
      m_quizzes(platform::BlocProvider::lookup<DailyQuizBloc>(this)) {
    setObjectName(u"QuizOverview"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#QuizOverview { background: #F3F4F6; }"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(new CommonAppBar(nullptr, u"Overview"_qs, this));
    // Listening starts before the request is added, so no state it causes can be missed.
    m_subscription = m_quizzes->listen([this](const DailyQuizState& state) { draw(state); });
    // Asked once per opening. The rank is asked for the score shown (not the number of answers).
    m_quizzes->add(LoadQuizRank{std::to_string(m_score), m_params.questionCount, m_params.quizId});
    draw(m_quizzes->state());
}

// A quiz opened without quiz data offers its solutions. With data, the show_solutions field has to
// be present, not null, and read "1" as text; any other value hides the button.
bool QuizOverview::offersSolutions() const {
    if (!m_params.quizData) return true;
    const nlohmann::ordered_json* value = json::member(*m_params.quizData, "show_solutions");
    return value && !value->is_null() && json::textForm(*value) == "1";
}

QString QuizOverview::scoreText() const { return m_scoreText; }
QString QuizOverview::rankText() const { return m_rankText; }

void QuizOverview::draw(const DailyQuizState& state) {
    // The visitor picks the branch per state type at compile time: states that carry a quizId
    // yield it, the others yield an empty string. DailyQuizInitial is exempt from the comparison
    // below, as it belongs to no quiz.
    const std::string quizId = std::visit(
        [](const auto& s) -> std::string {
            if constexpr (requires { s.quizId; })
                return s.quizId;
            else
                return {};
        },
        state);
    // A late answer about another quiz is not this screen's.
    if (!std::holds_alternative<DailyQuizInitial>(state) && quizId != m_params.quizId) return;
    if (m_content) {
        // Later: the failure view's own Retry may be what brought this state.
        m_column->removeWidget(m_content);
        // deleteLater leaves the widget alive until control returns to the event loop, so without
        // hiding it the old content would stay visible beside the new.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (std::holds_alternative<QuizRankLoading>(state) || std::holds_alternative<DailyQuizInitial>(state)) {
        m_shown = u"loading"_qs;
        m_content = new QWidget(this);
        auto* centre = new QVBoxLayout(m_content);
        centre->addWidget(new Loading(m_content), 0, Qt::AlignCenter);
    } else if (const auto* loaded = std::get_if<QuizRankLoaded>(&state)) {
        m_shown = u"result"_qs;
        m_content = new QWidget(this);
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(16, 16, 16, 16);
        auto* card = new QWidget(m_content);
        card->setObjectName(u"quizResultCard"_qs);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(u"#quizResultCard { background: white; border-radius: 12px; }"_qs);
        auto* body = new QVBoxLayout(card);
        body->setContentsMargins(16, 16, 16, 16);
        body->setSpacing(10);
        auto* picture = new QLabel(card);
        picture->setPixmap(AssetHelper::pixmap(AssetHelper::quizOverview(), {100, 100}));
        body->addWidget(picture, 0, Qt::AlignHCenter);
        auto* better = new QLabel(u"You can do better"_qs, card);
        better->setStyleSheet(u"font-size: 18px; font-weight: bold;"_qs);
        body->addWidget(better, 0, Qt::AlignHCenter);
        // The number after the slash is the question count, so a score of 7 in a quiz of 10
        // questions reads "Your Score:7/10". Both texts are kept in members for scoreText and
        // rankText, and stay empty until a rank has loaded.
        m_scoreText = u"Your Score:"_qs + QString::number(m_score) + u"/"_qs +
                      QString::fromStdString(m_params.questionCount);
        m_rankText = u"Your Rank:"_qs + QString::number(loaded->data.rank) + u"/"_qs +
                     QString::number(loaded->data.total);
        auto* score = new QLabel(m_scoreText, card);
        score->setObjectName(u"quizScore"_qs);
        auto* rank = new QLabel(m_rankText, card);
        rank->setObjectName(u"quizRank"_qs);
        body->addWidget(score, 0, Qt::AlignHCenter);
        body->addWidget(rank, 0, Qt::AlignHCenter);
        if (offersSolutions())
            body->addWidget(new PrimaryButton({[this] { viewSolutions(); }, u"View Solutions"_qs}, card));
        column->addWidget(card);
        if (m_params.showQuizLinks) {
            auto* links = new QHBoxLayout;
            links->addWidget(new SecondaryButton({[this] { home(); }, u"Home"_qs}, m_content), 1);
            links->addWidget(
                new PrimaryButton({[this] { takeAnotherQuiz(); }, u"Take another quiz"_qs}, m_content), 1);
            column->addLayout(links);
        }
        column->addStretch(1);
    } else if (const auto* error = std::get_if<QuizRankError>(&state)) {
        m_shown = u"error"_qs;
        // Retry sends the same request as the constructor; the score is not computed again.
        m_content = LoadFailureView::forMessage(
            error->message,
            [this] {
                m_quizzes->add(
                    LoadQuizRank{std::to_string(m_score), m_params.questionCount, m_params.quizId});
            },
            this);
    } else {
        // Every state not handled above ends here, so a state type added to the bloc needs its own
        // branch or it will be shown as offline.
        m_shown = u"offline"_qs;
        m_content = new Offline(this);
    }
    m_column->addWidget(m_content, 1);
}

// Passes on the full question list, so skipped questions are included, and not the answered copies
// used for the score.
void QuizOverview::viewSolutions() { navigate(this, QuizSolutionsRoute{m_params.questions}); }

// One pop is enough to leave the quiz, because this screen has already replaced the questions
// page.
void QuizOverview::home() {
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
}

void QuizOverview::takeAnotherQuiz() {
    auto* navigator = platform::Navigator::of(this);
    // Checked before the list screen is built, so that no screen is created without a navigator to
    // take it.
    if (!navigator) return;
    QWidget* list = screenFor(DailyQuizRoute{});
    platform::fireAndForget(navigator->pushReplacement(list, DailyQuizRoute::name.toString()),
                            u"QuizOverview"_qs);
}

}  // namespace app
