/*
 * Bridges a quiz id and the quiz page: openRoute starts openQuiz without waiting for it, and
 * openQuiz suspends while the questions load, then moves to a page holding them. What it needs
 * after the wait lives in the coroutine, not in the caller.
 */
#include "app/screens/test_screen/quiz_helper.h"

#include <QPointer>

#include "app/blocs/quiz/quiz_questions_cubit.h"
#include "app/helpers/page_route.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

QCoro::Task<> QuizHelper::openQuiz(QWidget* context, QString quizId, QString title) {
    QPointer<QWidget> origin(context);
    auto questions = QuizQuestionsCubit::create(context);
    std::vector<QuizQuestionsData> list = co_await questions->load(quizId.toStdString());
    if (list.empty()) co_return;
    QuizQuestionsPage::Params page;
    page.questions = std::move(list);
    page.title = title;
    // With this set and quizData left empty, solutions appear after each answer and the overview
    // shows no daily-list buttons.
    page.standaloneQuiz = true;
    page.quizId = quizId.toStdString();
    // The opener may have closed meanwhile: the app's navigator takes the quiz then.
    moveTo(origin.data(), new QuizQuestionsPage(std::move(page)));
}

void openRoute(QWidget* context, const OpenQuizRoute& route) {
    platform::fireAndForget(QuizHelper::openQuiz(context, route.quizId, route.title),
                            u"QuizHelper.openQuiz"_qs);
}

}  // namespace app
