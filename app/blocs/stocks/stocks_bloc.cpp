/*
 * Answers the three stock events with states. The recently viewed list is read from LocalRepo
 * inside the handler itself, with no coroutine, and ends as loaded, no data or an error. Searching
 * and deleting end at once in an error that carries kNotAvailable.
 */
#include "app/blocs/stocks/stocks_bloc.h"

#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

StocksBloc::StocksBloc(NetworkHelper& network) : Bloc(StocksSearchResultsLoading{}), m_network(network) {
    (void)m_network;
    on<LoadRecentlyViewedStocks>([](const LoadRecentlyViewedStocks&, Emit emit) {
        emit(RecentlyViewedStocksLoading{});
        try {
            std::vector<StockCompanyData> stocks = LocalRepo::getRecentlyViewedStocks();
            if (stocks.empty()) {
                emit(RecentlyViewedStocksNoData{});
                return;
            }
            emit(RecentlyViewedStocksLoaded{std::move(stocks)});
        } catch (...) {
            // Anything the read throws becomes a state, so the view is not left in the loading
            // state.
            emit(RecentlyViewedStocksError{platform::currentExceptionText()});
        }
    });
    on<SearchStocks>([](const SearchStocks&, Emit emit) {
        emit(StocksSearchResultsLoading{});
        emit(StocksSearchError{kNotAvailable});
    });
    on<DeleteFromRecentlyViewedStocks>([](const DeleteFromRecentlyViewedStocks&, Emit emit) {
        emit(RecentlyViewedStocksError{kNotAvailable});
    });
}

}  // namespace app
