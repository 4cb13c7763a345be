#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "app/models/ca_bytes_data.h"
#include "app/models/ca_daily_monthly_data.h"
#include "app/models/ca_videos_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;
struct ApiOperation;

// The lists of the current-affairs hub; the daily and the monthly digests are one list. The quiz
// tab asks the daily-quiz machine for the exam "current affairs".
enum class CurrentAffairsList { videos, dailyMonthly, bytes };

struct LoadCurrentAffairVideos {
    QString start = QStringLiteral("0");
    bool operator==(const LoadCurrentAffairVideos&) const = default;
};
struct LoadCurrentAffairDailyMonthly {
    QString start = QStringLiteral("-1");
    bool operator==(const LoadCurrentAffairDailyMonthly&) const = default;
};
struct LoadCurrentAffairBytes {
    QString start = QStringLiteral("0");
    QString language;
    bool operator==(const LoadCurrentAffairBytes&) const = default;
};
using CurrentAffairsEvent =
    std::variant<LoadCurrentAffairVideos, LoadCurrentAffairDailyMonthly, LoadCurrentAffairBytes>;

// The hub's tabs share the machine: the loading and error states name the list they answer, so a
// tab shows only its own wait and its own failure.
struct CurrentAffairsInitial {
    bool operator==(const CurrentAffairsInitial&) const = default;
};
struct CurrentAffairsLoading {
    CurrentAffairsList list = CurrentAffairsList::videos;
    bool operator==(const CurrentAffairsLoading&) const = default;
};
struct CurrentAffairsError {
    CurrentAffairsList list = CurrentAffairsList::videos;
    QString message;
    bool operator==(const CurrentAffairsError&) const = default;
};
struct CaVideosLoaded {
    std::vector<CaVideosData> videos;
    bool operator==(const CaVideosLoaded&) const = default;
};
struct CaVideosNoData {
    bool operator==(const CaVideosNoData&) const = default;
};
struct CaDailyMonthlyLoaded {
    std::vector<CaDailyMonthlyData> digests;
    bool operator==(const CaDailyMonthlyLoaded&) const = default;
};
struct CaDailyMonthlyNoData {
    bool operator==(const CaDailyMonthlyNoData&) const = default;
};
struct CaBytesLoaded {
    std::vector<CaBytesData> bytes;
    bool operator==(const CaBytesLoaded&) const = default;
};
struct CaBytesNoData {
    bool operator==(const CaBytesNoData&) const = default;
};
using CurrentAffairsState =
    std::variant<CurrentAffairsInitial, CurrentAffairsLoading, CurrentAffairsError, CaVideosLoaded,
                 CaVideosNoData, CaDailyMonthlyLoaded, CaDailyMonthlyNoData, CaBytesLoaded, CaBytesNoData>;

// The list a state answers; none for the first state.
std::optional<CurrentAffairsList> listOf(const CurrentAffairsState& state);

// The current-affairs lists, provided at the app root. Each load emits its loading state, then its
// list, its empty state or its error; a reply that a newer request for the same list replaced is
// dropped.
class CurrentAffairsBloc : public platform::Bloc<CurrentAffairsEvent, CurrentAffairsState> {
public:
    // `network` must outlive the state machine.
    explicit CurrentAffairsBloc(NetworkHelper& network);

    // The video site's id of a video, deciphered; empty when it does not decipher.
    static QString videoIdOf(const CaVideosData& video);

private:
    template <typename Reply, typename Loaded, typename NoData>
    static QCoro::Task<> load(CurrentAffairsBloc* self, CurrentAffairsList list,
                              const ApiOperation* operation, nlohmann::ordered_json query, Emit emit);

    NetworkHelper& m_network;
    std::map<CurrentAffairsList, std::uint64_t> m_latest;
};

}  // namespace app
