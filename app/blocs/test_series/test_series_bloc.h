#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/blocs/test_series/test_series_event.h"
#include "app/blocs/test_series/test_series_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The one test-series state machine at the root, shared by every screen of the test catalogue:
// the series lists (all, a test pass's, quiz series in pages of 10, live, bought, free), the
// offline copies of four of them, the subjects of a series and a series by id. Handlers run
// concurrently; each list load emits its loading state, then its list, its empty state or its
// error, all tagged with the request (see TestSeriesState).
//
// A reply to a request that a newer one of the same kind has replaced is dropped. Once the server
// has answered a list, reading that list's offline copy yields the server's answer instead: the
// copy never replaces a fresher list. Quiz pages move on only after a page has arrived, and never
// two at a time.
class TestSeriesBloc : public platform::Bloc<TestSeriesEvent, TestSeriesState> {
public:
    static constexpr int kQuizPageSize = 10;

    // `network` must outlive the state machine.
    explicit TestSeriesBloc(NetworkHelper& network);

    // The request each event makes, as its states carry it (the offline copies answer the same
    // request as their server list).
    static TestSeriesListRequest requestOf(TestSeriesListKind kind);
    static TestSeriesListRequest requestOf(const LoadTestPassTests& event);

private:
    using Fetch = QCoro::Task<std::vector<TestSeriesData>> (NetworkHelper::*)(nlohmann::ordered_json);

    static QCoro::Task<> loadList(TestSeriesBloc* self, TestSeriesListRequest request, Fetch fetch,
                                  nlohmann::ordered_json query, Emit emit);
    void loadCopy(TestSeriesListKind kind, Emit emit);
    static QCoro::Task<> loadQuizPage(TestSeriesBloc* self, bool first, Emit emit);
    static QCoro::Task<> loadSubjects(NetworkHelper* network, LoadTestSeriesSubjects event, Emit emit);
    static QCoro::Task<> loadById(NetworkHelper* network, LoadTestSeriesById event, Emit emit);

    // The loaded or empty state of `request` for `series`.
    static TestSeriesState answer(const TestSeriesListRequest& request, std::vector<TestSeriesData> series,
                                  bool fromCache);

    NetworkHelper& m_network;
    // Per kind, the number of the latest request sent: an answer to an older one is dropped.
    std::map<TestSeriesListKind, std::uint64_t> m_latest;
    // Per kind with an offline copy, the server's last answer (list or empty).
    std::map<TestSeriesListKind, TestSeriesState> m_serverAnswer;
    // Quiz series: the pages so far, whether more may follow, the offset of the last page that
    // arrived, and whether a page is on its way.
    std::vector<TestSeriesData> m_quizSeries;
    bool m_quizHasMore = true;
    int m_quizStart = 0;
    bool m_quizLoading = false;
};

}  // namespace app
