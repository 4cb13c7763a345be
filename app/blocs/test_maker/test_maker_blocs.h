#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "app/models/test_maker/test_maker_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// --- The series a custom test draws from --------------------------------------------------------

struct LoadTestSeriesEvent {
    bool operator==(const LoadTestSeriesEvent&) const = default;
};
using TestMakerHomeEvent = std::variant<LoadTestSeriesEvent>;

struct TestMakerHomeInitial {
    bool operator==(const TestMakerHomeInitial&) const = default;
};
struct TestMakerHomeLoading {
    bool operator==(const TestMakerHomeLoading&) const = default;
};
struct TestMakerTestSeriesLoaded {
    std::vector<TestMakerTestSeriesData> series;
    bool operator==(const TestMakerTestSeriesLoaded&) const = default;
};
struct TestMakerHomeNoData {
    bool operator==(const TestMakerHomeNoData&) const = default;
};
struct TestMakerHomeError {
    bool operator==(const TestMakerHomeError&) const = default;
};
using TestMakerHomeState = std::variant<TestMakerHomeInitial, TestMakerHomeLoading, TestMakerTestSeriesLoaded,
                                        TestMakerHomeNoData, TestMakerHomeError>;

class TestMakerHomeBloc : public platform::Bloc<TestMakerHomeEvent, TestMakerHomeState> {
public:
    // `network` must outlive the state machine.
    explicit TestMakerHomeBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);
    NetworkHelper& m_network;
};

// --- The sections of the chosen series, page by page ------------------------------------------

// `start` "0" starts a fresh list; a later page's start is the number of sections held.
struct LoadTestMakerSections {
    QString start;
    QString testSeriesIds;  // the chosen series' ids joined by ","
    bool operator==(const LoadTestMakerSections&) const = default;
};
using TestMakerSectionsEvent = std::variant<LoadTestMakerSections>;

struct TestMakerSectionsInitial {
    bool operator==(const TestMakerSectionsInitial&) const = default;
};
// The states hold their own copy of the sections so far: each is a state of its own.
struct TestMakerSectionsLoading {
    std::vector<TestMakerSectionData> sections;
    bool operator==(const TestMakerSectionsLoading&) const = default;
};
struct TestMakerSectionsLoaded {
    std::vector<TestMakerSectionData> sections;
    bool hasMore = false;
    bool operator==(const TestMakerSectionsLoaded&) const = default;
};
struct TestMakerSectionsNoData {
    bool operator==(const TestMakerSectionsNoData&) const = default;
};
struct TestMakerSectionsError {
    bool operator==(const TestMakerSectionsError&) const = default;
};
using TestMakerSectionsState =
    std::variant<TestMakerSectionsInitial, TestMakerSectionsLoading, TestMakerSectionsLoaded,
                 TestMakerSectionsNoData, TestMakerSectionsError>;

// The pages accumulate until the next start "0". A page of a list that a newer start "0" replaced
// is dropped, so a slow page of one choice never joins the sections of the next. A failed later
// page keeps the sections held (more may still follow); a failed first page is the error state.
class TestMakerSectionsBloc : public platform::Bloc<TestMakerSectionsEvent, TestMakerSectionsState> {
public:
    // `network` must outlive the state machine.
    explicit TestMakerSectionsBloc(NetworkHelper& network);

    const std::vector<TestMakerSectionData>& sections() const { return m_sections; }

private:
    static QCoro::Task<> load(TestMakerSectionsBloc* self, LoadTestMakerSections event, Emit emit);

    NetworkHelper& m_network;
    std::vector<TestMakerSectionData> m_sections;
    std::uint64_t m_list = 0;  // which list the sections belong to: one more per start "0"
};

}  // namespace app
