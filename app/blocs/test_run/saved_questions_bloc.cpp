/*
 * Loads the saved questions from the server into the app-wide list and turns removals and
 * refreshes into states for the screens. A load emits the loading state, fetches the rows and
 * hands them to adopt(), which replaces FlavorConfig's list; it ends in the loaded, no-data or
 * error state. The other two events only emit and leave that list alone.
 */
#include "app/blocs/test_run/saved_questions_bloc.h"

#include <QDateTime>

#include "app/api/network_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_paper/test_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

SavedQuestionsBloc::SavedQuestionsBloc(NetworkHelper* network)
    : Bloc(SavedQuestionsInitial{}), m_network(network) {
    on<LoadSavedQuestionsEvent>([this](const LoadSavedQuestionsEvent&, Emit emit) { return load(emit); });
    // Passes the question on to listeners; neither the server nor the app's list is changed here.
    on<RemoveSavedQuestionsEvent>([](const RemoveSavedQuestionsEvent& event, Emit emit) {
        emit(RemovedFromBookmarked{event.question});
    });
    on<RefreshSavedQuestionsEvent>([this](const RefreshSavedQuestionsEvent&, Emit emit) {
        // Two refreshes in one millisecond are two states all the same.
        emit(RefreshedSavedQuestionState{QDateTime::currentMSecsSinceEpoch(), ++m_serial});
    });
}

SavedQuestionList SavedQuestionsBloc::adopt(const std::vector<nlohmann::ordered_json>& rows) {
    TestHelper::Rows parsed;
    parsed.reserve(rows.size());
    for (const auto& row : rows) parsed.push_back(TestQuestionPaperResponse::fromJson(row));
    const TestHelper::Questions details = TestHelper::getQuestionDetailsList(parsed, 1);
    SavedQuestionList questions(details.begin(), details.end());
    // Assigned only after all rows are parsed, so an exception on the way leaves the previous list
    // in place.
    FlavorConfig::instance().savedQuestionsList = questions;
    if (!rows.empty()) LocalRepo::setSavedQuestions(rows);
    return questions;
}

// Returns a copy of the vector, so a caller adding or erasing entries does not change the app's
// list.
SavedQuestionList SavedQuestionsBloc::savedQuestions() { return FlavorConfig::instance().savedQuestionsList; }

QCoro::Task<> SavedQuestionsBloc::load(Emit emit) {
    emit(SavedQuestionsLoading{});
    try {
        NetworkHelper* network = m_network;
        std::shared_ptr<NetworkHelper> found;
        // `found` lives in the coroutine frame and keeps the looked-up helper alive across the
        // wait below.
        if (!network) {
            found = platform::BlocProvider::lookup<NetworkHelper>(nullptr);
            network = found.get();
        }
        const std::vector<nlohmann::ordered_json> rows = co_await network->getSavedQuestion();
        if (rows.empty()) {
            // The server keeps none: no bookmark may show a question as saved.
            adopt({});
            emit(SavedQuestionsNoData{});
            co_return;
        }
        emit(SavedQuestionsLoaded{adopt(rows)});
    } catch (...) {
        const QString text = platform::currentExceptionText();
        platform::reportError(QStringLiteral("SavedQuestionsBloc"), text);
        emit(SavedQuestionsError{text});
    }
}

}  // namespace app
