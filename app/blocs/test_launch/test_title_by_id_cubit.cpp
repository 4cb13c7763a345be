/*
 * Fetches one test by id and user and shows the progress of the request as a single state struct,
 * replaced whole at each step.
 */
#include "app/blocs/test_launch/test_title_by_id_cubit.h"

#include "app/api/network_helper.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestTitleByIdCubit::TestTitleByIdCubit(NetworkHelper& network)
    : Cubit(TestTitleByIdState{}), m_network(network) {}

std::shared_ptr<TestTitleByIdCubit> TestTitleByIdCubit::create(const QObject* from) {
    return std::make_shared<TestTitleByIdCubit>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

QCoro::Task<> TestTitleByIdCubit::load(std::string testId, std::string userId) {
    // Taken before the wait: the states after it go through this handle and not through `this`, so
    // the end of the request needs no member of the cubit.
    auto core = this->core();
    emit({true, false, std::nullopt, std::nullopt});
    try {
        const NetworkHelper::Params query{{"start", "-1"}, {"id", testId}, {"userid", userId}};
        std::optional<nlohmann::ordered_json> test = co_await m_network.getTestTitleById(query);
        core->emit({false, true, std::move(test), std::nullopt});
    } catch (...) {
        // The cause goes to the report, while the state carries only a general sentence.
        platform::reportError(u"getTestTileById"_qs, platform::currentExceptionText());
        core->emit({false, true, std::nullopt, u"Something went wrong. Please try again."_qs});
    }
}

}  // namespace app
