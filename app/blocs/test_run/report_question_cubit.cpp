/*
 * Sends reports about questions, one at a time: report marks the state as sending and starts run,
 * which publishes the outcome.
 */
#include "app/blocs/test_run/report_question_cubit.h"

#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

ReportQuestionCubit::ReportQuestionCubit(NetworkHelper& network)
    : Cubit(ReportQuestionState{}), m_network(network) {}

std::shared_ptr<ReportQuestionCubit> ReportQuestionCubit::create(const QObject* from) {
    return std::make_shared<ReportQuestionCubit>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

void ReportQuestionCubit::report(const QuestionDetails& question, const std::string& testId,
                                 const std::string& issue) {
    // A report made while another is under way is dropped, not queued.
    if (state().sending) return;
    emit({true, std::nullopt, state().attempt});
    NetworkHelper::Params body{{"user_id", LocalRepo::getUserId()},
                               {"test_id", testId},
                               {"question_id", question.questionId},
                               {"issue", issue}};
    platform::fireAndForget(run(std::move(body)), u"ReportQuestionCubit"_qs);
}

QCoro::Task<> ReportQuestionCubit::run(nlohmann::ordered_json body) {
    auto core = this->core();
    // Raised once per finished report, so two equal verdicts in a row still differ, as attempts 1
    // and 2.
    const std::uint64_t attempt = state().attempt + 1;
    std::optional<bool> verdict;
    try {
        verdict = co_await m_network.reportQuestion(std::move(body));
    } catch (...) {
        // A failed request ends as "not sending, no verdict"; the exception goes no further.
        verdict.reset();
    }
    core->emit({false, verdict, attempt});
}

}  // namespace app
