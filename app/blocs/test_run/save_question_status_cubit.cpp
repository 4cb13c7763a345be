/*
 * Flips the bookmark of one question on the server and mirrors the answer in the app-wide saved
 * list held by FlavorConfig. A tap enters through toggle(), which emits the busy state and starts
 * run(). That coroutine waits for the server's verdict, edits a copy of the list, writes it back
 * and emits a flag read from the list again. After an answer it also asks the root
 * SavedQuestionsBloc, if one is provided, to refresh.
 */
#include "app/blocs/test_run/save_question_status_cubit.h"

#include <QTimer>
#include <algorithm>

#include "app/api/network_helper.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/flavors/flavor_config.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

// The base class is initialised before the members, so isSaved() reads `question` and `testId`
// before they are moved from.
SaveQuestionStatusCubit::SaveQuestionStatusCubit(NetworkHelper& network, QuestionDetails question,
                                                 std::string testId, std::string testSeriesId,
                                                 OnRemove onRemove)
    : Cubit(SaveQuestionStatus{false, isSaved(question, testId)}),
      m_network(network),
      m_question(std::move(question)),
      m_testId(std::move(testId)),
      m_testSeriesId(std::move(testSeriesId)),
      m_onRemove(std::move(onRemove)) {}

std::shared_ptr<SaveQuestionStatusCubit> SaveQuestionStatusCubit::create(const QObject* from,
                                                                         QuestionDetails question,
                                                                         std::string testId,
                                                                         std::string testSeriesId,
                                                                         OnRemove onRemove) {
    return std::make_shared<SaveQuestionStatusCubit>(*platform::BlocProvider::lookup<NetworkHelper>(from),
                                                     std::move(question), std::move(testId),
                                                     std::move(testSeriesId), std::move(onRemove));
}

bool SaveQuestionStatusCubit::isSaved(const QuestionDetails& question, const std::string& testId) {
    const SavedQuestionDetails& saved = FlavorConfig::instance().savedQuestionsList;
    const bool held = std::any_of(saved.begin(), saved.end(), [&](const auto& entry) {
        return entry && entry->questionId == question.questionId;
    });
    // A question without a test id of its own counts as unsaved even when its id is in the list,
    // and so does one of test "7" shown under test "9".
    return held && question.testId.has_value() && *question.testId == testId;
}

void SaveQuestionStatusCubit::toggle() {
    // The busy state is emitted before the request starts, so a quick second tap stops here
    // instead of flipping the bookmark back.
    if (state().busy) return;
    emit({true, state().saved});
    platform::fireAndForget(run(), u"SaveQuestionStatusCubit"_qs);
}

QCoro::Task<> SaveQuestionStatusCubit::run() {
    // The cubit may be closed while the request runs; its state core outlives it.
    auto core = this->core();
    // Copies kept in the coroutine frame, because the members may be gone when the request
    // returns.
    const QuestionDetails question = m_question;
    const std::string testId = m_testId;
    const OnRemove onRemove = m_onRemove;
    std::optional<bool> nowSaved;
    try {
        NetworkHelper::Params body{
            {"question_id", question.questionId}, {"test_series_id", m_testSeriesId}, {"test_id", testId}};
        nowSaved = co_await m_network.toggleQuestion(std::move(body), question.questionId);
    } catch (...) {
        // An empty result means failure: the list stays as it is, no refresh is sent, and the emit
        // below still ends the busy state.
        nowSaved.reset();
    }
    if (nowSaved) {
        // Copied after the wait, so changes that other toggles made to the list meanwhile are
        // kept.
        SavedQuestionDetails saved = FlavorConfig::instance().savedQuestionsList;
        const auto sameId = [&](const auto& entry) {
            return entry && entry->questionId == question.questionId;
        };
        if (*nowSaved) {
            if (std::none_of(saved.begin(), saved.end(), sameId))
                saved.push_back(std::make_shared<const QuestionDetails>(question));
        } else {
            // Runs before the shortened list is stored, so the callback still sees the app's list
            // as it was.
            if (onRemove) onRemove(question);
            std::erase_if(saved, sameId);
        }
        FlavorConfig::instance().savedQuestionsList = std::move(saved);
    }
    core->emit({false, isSaved(question, testId)});
    if (!nowSaved) co_return;
    // Deferred to the event loop and capturing nothing, so it does not depend on this cubit being
    // alive.
    QTimer::singleShot(0, [] {
        auto* root = platform::BlocProvider::root();
        if (root && root->provides<SavedQuestionsBloc>())
            root->get<SavedQuestionsBloc>()->add(RefreshSavedQuestionsEvent{});
    });
}

}  // namespace app
