/*
 * Loads the test-pass categories and turns typed text into search states. Both paths meet when the
 * search field is emptied: search then queues a category load as an ordinary event. Longer text
 * only arms the timer, and the search state comes out when it fires.
 */
#include "app/blocs/test_series/testpass_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/storage/default_config.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestpassBloc::TestpassBloc(NetworkHelper& network) : Bloc(TestpassInitial{}), m_network(network) {
    on<LoadTestpassCategories>(
        [this](const LoadTestpassCategories&, Emit emit) { return loadCategories(&m_network, emit); });
    on<SearchTestpass>([this](const SearchTestpass& event, Emit emit) { search(event, emit); });
}

QCoro::Task<> TestpassBloc::loadCategories(NetworkHelper* network, Emit emit) {
    try {
        // Runs before the loading state, so a refusal shows without one. A reply that lacks
        // is_paid goes on to the list too.
        if (DefaultConfig::inReviewMode()) {
            // A reply with an error status fails here; no subscription at all goes on to the list.
            const std::optional<nlohmann::ordered_json> pass = co_await network->loadTestPass();
            const nlohmann::ordered_json* paid = pass ? json::member(*pass, "is_paid") : nullptr;
            // Compared as text, so the check does not depend on the JSON type alone.
            if (paid && json::textForm(*paid) == "0") {
                emit(TestpassCategoriesError{QString::fromUtf8(kReviewRefusal)});
                co_return;
            }
        }
        emit(TestpassCategoriesLoading{});
        TestPassResponse reply = co_await network->loadTestPassCategories();
        if (reply.data.empty()) {
            emit(TestpassCategoriesNoData{});
            co_return;
        }
        emit(TestpassCategoriesLoaded{std::move(reply)});
    } catch (...) {
        emit(TestpassCategoriesError{platform::currentExceptionText()});
    }
}

void TestpassBloc::search(const SearchTestpass& event, Emit emit) {
    const QString text = event.text;
    if (text.isEmpty()) {
        m_searchTimer.stop();
        add(LoadTestpassCategories{});
        return;
    }
    // Three characters are the shortest text that searches: "ab" stops here, "abc" arms the timer.
    if (text.size() <= 2) {
        m_searchTimer.stop();
        return;
    }
    m_searchTimer.startSingleShot(kSearchDelay, [emit, text] { emit(TestpassSearchState{text}); });
}

}  // namespace app
