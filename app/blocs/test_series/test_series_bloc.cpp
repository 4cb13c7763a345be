/*
 * Loads the series lists, the paged quiz list, a series' subjects and single series, and turns the
 * results into states. Server lists go through loadList() and offline copies through loadCopy();
 * both build their state in answer(). m_latest counts the requests of each list kind: a request
 * takes the next number before it suspends, and a result whose number is outdated is dropped.
 * m_serverAnswer keeps the last server answer of a list, which from then on takes the place of the
 * offline copy.
 */
#include "app/blocs/test_series/test_series_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/quiz_series_data.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Kind = TestSeriesListKind;

// The offline copy of a list: nothing stored, or a copy that no longer reads, is an empty one.
std::vector<TestSeriesData> storedSeriesCopy(Kind kind) {
    std::vector<Json> stored;
    try {
        switch (kind) {
            case Kind::all:
                stored = LocalRepo::getAllTestSeries();
                break;
            case Kind::live:
                stored = LocalRepo::getLiveTestSeries();
                break;
            case Kind::mine:
                stored = LocalRepo::getMyTestSeries();
                break;
            case Kind::free:
                stored = LocalRepo::getPreviousYearPapers();
                break;
            case Kind::testPass:
            case Kind::quiz:
                // No offline copy is read for these two kinds, so they yield an empty list.
                break;
        }
        std::vector<TestSeriesData> series;
        series.reserve(stored.size());
        // One entry that throws discards the whole copy: the handler below returns an empty list,
        // not the entries read so far.
        for (const Json& entry : stored) series.push_back(TestSeriesData::fromJson(entry));
        return series;
    } catch (...) {
        platform::reportError(u"TestSeriesBloc"_qs, u"An offline copy of series does not read: "_qs +
                                                        platform::currentExceptionText());
        return {};
    }
}

std::string queryText(const QString& value) { return value.toStdString(); }

// The call through the operation's member pointer stays out of the coroutine: the compiler's
// coroutine frame mishandles a member-pointer call made in a co_await.
QCoro::Task<std::vector<TestSeriesData>> send(
    NetworkHelper& network, QCoro::Task<std::vector<TestSeriesData>> (NetworkHelper::*fetch)(Json),
    Json query) {
    // This is no coroutine itself; it hands the operation's task to the caller, which awaits it.
    return (network.*fetch)(std::move(query));
}

}  // namespace

// The result points into `state`, so it is valid only while that state lives unchanged; states
// without a request give null. The member test is made at compile time for each state type, so a
// new state with a `request` member needs no change here.
const TestSeriesListRequest* listRequestOf(const TestSeriesState& state) {
    return std::visit(
        [](const auto& s) -> const TestSeriesListRequest* {
            if constexpr (requires { s.request; })
                return &s.request;
            else
                return nullptr;
        },
        state);
}

// Gives the request for loads whose event names no start. The quiz kind falls under the default;
// its real offset goes into the query that loadQuizPage() builds.
TestSeriesListRequest TestSeriesBloc::requestOf(TestSeriesListKind kind) {
    switch (kind) {
        case Kind::live:
            return {kind, u"0"_qs, {}, {}};
        case Kind::mine:
            return {kind, {}, {}, {}};
        default:
            return {kind, u"-1"_qs, {}, {}};
    }
}

// Outer blanks are trimmed, so searches that differ only in them give equal requests.
TestSeriesListRequest TestSeriesBloc::requestOf(const LoadTestPassTests& event) {
    return {Kind::testPass, event.start, event.examId.trimmed(), event.search.trimmed()};
}

// The loading coroutines get the bloc or its helper as an argument and take events, requests and
// queries by value. Nothing they need after a suspension then hangs on the handler's lambda or on
// the event reference passed to it.
TestSeriesBloc::TestSeriesBloc(NetworkHelper& network) : Bloc(TestSeriesInitial{}), m_network(network) {
    on<LoadAllTestSeries>([this](const LoadAllTestSeries& e, Emit emit) {
        return loadList(this, {Kind::all, e.start, {}, {}}, &NetworkHelper::getAllTestSeries,
                        Json{{"start", queryText(e.start)}}, emit);
    });
    on<LoadTestPassTests>([this](const LoadTestPassTests& e, Emit emit) {
        // Blank values are left out; the client adds the institute's base as "client_api_url".
        Json query = Json::object();
        if (!e.examId.trimmed().isEmpty()) query["exam_id"] = queryText(e.examId);
        if (!e.search.trimmed().isEmpty()) query["search"] = queryText(e.search);
        query["start"] = "-1";
        return loadList(this, requestOf(e), &NetworkHelper::getTestpassTests, std::move(query), emit);
    });
    on<LoadLiveTestSeries>([this](const LoadLiveTestSeries& e, Emit emit) {
        return loadList(this, {Kind::live, e.start, {}, {}}, &NetworkHelper::getLiveTestSeries,
                        Json{{"start", queryText(e.start)}}, emit);
    });
    on<LoadMyTestSeries>([this](const LoadMyTestSeries&, Emit emit) {
        return loadList(this, requestOf(Kind::mine), &NetworkHelper::getMyTestSeries,
                        Json{{"userid", LocalRepo::getUserId()}}, emit);
    });
    on<LoadPreviousYearPapers>([this](const LoadPreviousYearPapers& e, Emit emit) {
        return loadList(this, {Kind::free, e.start, {}, {}}, &NetworkHelper::getPreviousYear,
                        Json{{"start", queryText(e.start)}}, emit);
    });
    on<LoadAllTestSeriesCache>(
        [this](const LoadAllTestSeriesCache&, Emit emit) { loadCopy(Kind::all, emit); });
    on<LoadLiveTestSeriesCache>(
        [this](const LoadLiveTestSeriesCache&, Emit emit) { loadCopy(Kind::live, emit); });
    on<LoadMyTestSeriesCache>(
        [this](const LoadMyTestSeriesCache&, Emit emit) { loadCopy(Kind::mine, emit); });
    on<LoadPreviousYearPapersCache>(
        [this](const LoadPreviousYearPapersCache&, Emit emit) { loadCopy(Kind::free, emit); });
    on<LoadAllQuizSeries>(
        [this](const LoadAllQuizSeries&, Emit emit) { return loadQuizPage(this, true, emit); });
    on<LoadMoreQuizSeries>(
        [this](const LoadMoreQuizSeries&, Emit emit) { return loadQuizPage(this, false, emit); });
    on<LoadTestSeriesSubjects>([this](const LoadTestSeriesSubjects& event, Emit emit) {
        return loadSubjects(&m_network, event, emit);
    });
    on<LoadTestSeriesById>(
        [this](const LoadTestSeriesById& event, Emit emit) { return loadById(&m_network, event, emit); });
}

TestSeriesState TestSeriesBloc::answer(const TestSeriesListRequest& request,
                                       std::vector<TestSeriesData> series, bool fromCache) {
    // An empty server list means there are no series, while an empty copy may only mean that
    // nothing was stored. So an empty live list becomes LiveTestSeriesNoData from the server, but
    // LiveTestSeriesLoaded with no entries from the copy.
    const bool empty = series.empty() && !fromCache;
    switch (request.kind) {
        case Kind::live:
            if (empty) return LiveTestSeriesNoData{request};
            return LiveTestSeriesLoaded{request, std::move(series), fromCache};
        case Kind::mine:
            if (empty) return MyTestSeriesNoData{request};
            return MyTestSeriesLoaded{request, std::move(series), fromCache};
        case Kind::free:
            if (empty) return PreviousYearNoData{request};
            return PreviousYearLoaded{request, std::move(series), fromCache};
        // The full list and the test-pass list share these states; listeners tell them apart by
        // the request's kind.
        default:
            if (empty) return AllTestSeriesNoData{request};
            return AllTestSeriesLoaded{request, std::move(series), true, fromCache};
    }
}

QCoro::Task<> TestSeriesBloc::loadList(TestSeriesBloc* self, TestSeriesListRequest request, Fetch fetch,
                                       Json query, Emit emit) {
    // If two loads of one kind take numbers 1 and 2, the first finds 2 in m_latest when it resumes
    // and is dropped, whichever answer comes first. Loads of different kinds do not disturb each
    // other.
    const std::uint64_t mine = ++self->m_latest[request.kind];
    emit(TestSeriesLoading{request});
    try {
        std::vector<TestSeriesData> series = co_await send(self->m_network, fetch, std::move(query));
        // isDone() is tested before anything is read through `self`; the order of the two
        // conditions matters.
        if (emit.isDone() || self->m_latest[request.kind] != mine) co_return;
        TestSeriesState state = answer(request, std::move(series), false);
        // The finished state is stored, a no-data one included, but errors are not. Test-pass
        // answers stay out because they depend on the exam and search of their request.
        if (request.kind != Kind::testPass) self->m_serverAnswer[request.kind] = state;
        emit(std::move(state));
    } catch (...) {
        if (emit.isDone() || self->m_latest[request.kind] != mine) co_return;
        emit(TestSeriesError{platform::currentExceptionText(), request});
    }
}

void TestSeriesBloc::loadCopy(TestSeriesListKind kind, Emit emit) {
    // The copy is older than any answer the server gave since the app started.
    if (auto answered = m_serverAnswer.find(kind); answered != m_serverAnswer.end()) {
        // Replaying an empty server answer too keeps an old copy from bringing back series the
        // server no longer lists.
        emit(answered->second);
        return;
    }
    const TestSeriesListRequest request = requestOf(kind);
    emit(TestSeriesLoading{request});
    emit(answer(request, storedSeriesCopy(kind), true));
}

QCoro::Task<> TestSeriesBloc::loadQuizPage(TestSeriesBloc* self, bool first, Emit emit) {
    const TestSeriesListRequest request = requestOf(Kind::quiz);
    if (first) {
        self->m_quizSeries.clear();
        self->m_quizHasMore = true;
        self->m_quizStart = 0;
        emit(TestSeriesLoading{request});
    } else {
        // A further page is refused after the last one or while one is on its way. A first load is
        // not held back: it takes a newer number, which makes the page under way outdated.
        if (!self->m_quizHasMore || self->m_quizLoading) co_return;
        emit(AllTestSeriesLoadingMore{request, self->m_quizSeries});
    }
    // Offsets grow by whole pages from the last page that arrived: 0, then kQuizPageSize, then
    // twice that.
    const int start = first ? 0 : self->m_quizStart + kQuizPageSize;
    const std::uint64_t mine = ++self->m_latest[Kind::quiz];
    self->m_quizLoading = true;
    try {
        Json query{{"start", std::to_string(start)}};
        std::optional<std::vector<QuizSeriesData>> page =
            co_await self->m_network.getQuizSeries(std::move(query));
        // An outdated page leaves without clearing m_quizLoading, because the flag now belongs to
        // the newer request.
        if (emit.isDone() || self->m_latest[Kind::quiz] != mine) co_return;
        self->m_quizLoading = false;
        self->m_quizStart = start;
        // A missing page and an empty one both end the list. On a further load the series gathered
        // so far are emitted again, now marked as having no more.
        if (!page || page->empty()) {
            self->m_quizHasMore = false;
            if (first)
                emit(AllTestSeriesNoData{request});
            else
                emit(AllTestSeriesLoaded{request, self->m_quizSeries, false, false});
            co_return;
        }
        // A short page is taken as the last: kQuizPageSize entries keep the list open, one fewer
        // closes it. A list that fills its last page exactly costs one more request, which the
        // empty-page branch answers.
        self->m_quizHasMore = page->size() >= std::size_t(kQuizPageSize);
        self->m_quizSeries.insert(self->m_quizSeries.end(), page->begin(), page->end());
        emit(AllTestSeriesLoaded{request, self->m_quizSeries, self->m_quizHasMore, false});
    } catch (...) {
        if (emit.isDone() || self->m_latest[Kind::quiz] != mine) co_return;
        // The offset stays at the last page that came, so the next scroll asks for this one again.
        self->m_quizLoading = false;
        emit(TestSeriesError{platform::currentExceptionText(), request});
    }
}

// Takes no number from m_latest; each state carries the series id instead, by which listeners
// match it to their request.
QCoro::Task<> TestSeriesBloc::loadSubjects(NetworkHelper* network, LoadTestSeriesSubjects event, Emit emit) {
    emit(TestSeriesSubjectsLoading{event.seriesId});
    try {
        Json query{{"testseries_id", queryText(event.seriesId)}};
        // Held by value in the coroutine's frame, so the helper lives until the request has
        // finished, whichever server it addresses.
        NetworkHelper scoped = event.testPass ? network->on(ApiBase::testPass) : *network;
        std::vector<TestSeriesSubjectDataModel> subjects =
            co_await scoped.getTestSeriesSubjects(std::move(query));
        if (subjects.empty()) {
            emit(TestSeriesSubjectNoData{event.seriesId});
            co_return;
        }
        TestSeriesSubjectLoaded loaded{std::move(subjects), event.seriesId};
        emit(std::move(loaded));
    } catch (...) {
        emit(TestSeriesSubjectError{platform::currentExceptionText(), event.seriesId});
    }
}

// Shares the loading, no-data and error states with loadSubjects(); only success has a type of its
// own, so a listener cannot tell the two loads apart before that.
QCoro::Task<> TestSeriesBloc::loadById(NetworkHelper* network, LoadTestSeriesById event, Emit emit) {
    emit(TestSeriesSubjectsLoading{event.seriesId});
    try {
        Json query{{"id", queryText(event.seriesId)}};
        std::optional<TestSeriesData> series = co_await network->getTestSeriesById(std::move(query));
        // An absent series is reported as no data, while a failed request ends in the error state
        // below.
        if (!series) {
            emit(TestSeriesSubjectNoData{event.seriesId});
            co_return;
        }
        TestSeriesByIdLoaded loaded{std::move(*series), event.seriesId};
        emit(std::move(loaded));
    } catch (...) {
        emit(TestSeriesSubjectError{platform::currentExceptionText(), event.seriesId});
    }
}

}  // namespace app
