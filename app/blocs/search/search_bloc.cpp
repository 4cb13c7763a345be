/*
 * Runs search queries and turns each reply into a loaded state with its five counted sections.
 * Queries are not cancelled; each takes a number from a shared counter and compares it after the
 * wait, so only the newest one may emit a result or an error.
 */
#include "app/blocs/search/search_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {
// A list missing from the reply counts as 0 results, so its section is still present.
template <typename List>
int countOf(const List& list) {
    return list ? static_cast<int>(list->size()) : 0;
}
}  // namespace

SearchBloc::SearchBloc(std::shared_ptr<NetworkHelper> network)
    : Bloc(SearchInitial{}), m_network(network ? std::move(network) : std::make_shared<NetworkHelper>()) {
    on<GetSearch>(
        [this](const GetSearch& event, Emit emit) { return search(m_network, m_latest, event, emit); });
}

std::vector<SearchExpansionTileData> SearchBloc::sectionsOf(const SearchResponseModel& reply,
                                                            const QString& batchExpiryFlag) {
    // Only the Batches section carries the configured expiry flag; the others have a fixed "0".
    return {
        {SearchType::testSeries, countOf(reply.testSeries), u"Tests"_qs, u"0"_qs},
        {SearchType::folderCourse, countOf(reply.coursesWithFolder), u"Courses"_qs, u"0"_qs},
        {SearchType::course, countOf(reply.courses), u"Batches"_qs, batchExpiryFlag},
        {SearchType::product, countOf(reply.products), u"Products"_qs, u"0"_qs},
        {SearchType::docs, countOf(reply.notes2), u"Docs"_qs, u"0"_qs},
    };
}

// Static, with the helper and the counter held by shared pointer in the coroutine, so a waiting
// query does not need the bloc's members.
QCoro::Task<> SearchBloc::search(std::shared_ptr<NetworkHelper> network, std::shared_ptr<int> latest,
                                 GetSearch event, Emit emit) {
    // If query 1 is still waiting when query 2 starts, the counter reads 2 and query 1 drops its
    // answer.
    const int query = ++*latest;
    emit(Searching{});
    try {
        const std::string userId = LocalRepo::getUserId();
        nlohmann::ordered_json params{{"search_term", event.searchTerm.toStdString()},
                                      {"screen_name", event.screenName.toStdString()},
                                      {"user_id", userId},
                                      {"exam_id", event.examId.toStdString()},
                                      {"course_id", event.courseId.toStdString()},
                                      {"start", event.start.toStdString()}};
        SearchResponseModel reply = co_await network->getSearch(std::move(params));
        if (query != *latest) co_return;  // a newer query is on its way
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        // Without a configuration, or without the field in it, the flag falls back to "0".
        const ConfigText expiry = configuration ? configuration->course.EXPIRY_DATE_ENABLED : std::nullopt;
        const QString expiryFlag = expiry ? QString::fromStdString(*expiry) : u"0"_qs;
        // The sections must be counted before the next line moves the reply away.
        std::vector<SearchExpansionTileData> sections = sectionsOf(reply, expiryFlag);
        SearchLoaded loaded{std::move(reply), std::move(sections)};
        emit(std::move(loaded));
    } catch (...) {
        if (query == *latest) emit(SearchError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
