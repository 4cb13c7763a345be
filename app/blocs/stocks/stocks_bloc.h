#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/stock_company_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct SearchStocks {
    bool operator==(const SearchStocks&) const = default;
};
struct LoadRecentlyViewedStocks {
    bool operator==(const LoadRecentlyViewedStocks&) const = default;
};
struct DeleteFromRecentlyViewedStocks {
    bool operator==(const DeleteFromRecentlyViewedStocks&) const = default;
};

using StocksEvent = std::variant<SearchStocks, LoadRecentlyViewedStocks, DeleteFromRecentlyViewedStocks>;

struct StocksSearchResultsLoading {
    bool operator==(const StocksSearchResultsLoading&) const = default;
};
struct StocksSearchError {
    QString message;
    bool operator==(const StocksSearchError&) const = default;
};
struct RecentlyViewedStocksLoading {
    bool operator==(const RecentlyViewedStocksLoading&) const = default;
};
struct RecentlyViewedStocksLoaded {
    std::vector<StockCompanyData> stocks;
    bool operator==(const RecentlyViewedStocksLoaded&) const = default;
};
struct RecentlyViewedStocksNoData {
    bool operator==(const RecentlyViewedStocksNoData&) const = default;
};
struct RecentlyViewedStocksError {
    QString message;
    bool operator==(const RecentlyViewedStocksError&) const = default;
};

using StocksState =
    std::variant<StocksSearchResultsLoading, StocksSearchError, RecentlyViewedStocksLoading,
                 RecentlyViewedStocksLoaded, RecentlyViewedStocksNoData, RecentlyViewedStocksError>;

// The recently viewed stock companies kept in the preferences. Searching and deleting are not
// offered by this build: both end in their error state with `kNotAvailable`.
class StocksBloc : public platform::Bloc<StocksEvent, StocksState> {
public:
    static inline const QString kNotAvailable = QStringLiteral("Stock search is not available in this app");

    // The helper is kept for the API the feature will use; no handler calls it yet.
    explicit StocksBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

}  // namespace app
