/*
 * Drives a StocksBloc through its load, delete and search events and checks the states it emits
 * against the recently viewed list in the shared preferences. The listener set up in SetUp appends
 * each state to one vector; run() empties it, adds an event and spins the event loop, so the
 * indices a test reads belong to its latest event. A test that needs stored data calls store()
 * before run().
 */
#include <gtest/gtest.h>

#include "app/blocs/stocks/stocks_bloc.h"
#include "app/storage/local_repo.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

class StocksTest : public HomeExtrasTest {
protected:
    void SetUp() override {
        HomeExtrasTest::SetUp();
        bloc = std::make_shared<app::StocksBloc>(network);
        subscription = bloc->listen([this](const app::StocksState& state) { states.push_back(state); });
    }

    // Writes the raw text without checking it, which lets a test plant malformed JSON as easily as
    // a good list.
    static void store(const QString& text) {
        app::LocalRepo::sharedPreferences().setString(u"RECENTLY_VIEWED_STOCKS"_qs, text);
    }
    void run(app::StocksEvent event) {
        states.clear();
        bloc->add(std::move(event));
        // A fixed spin instead of waiting for a state: a surplus state also lands in the vector
        // and fails the size checks.
        testing_support::spin(std::chrono::milliseconds(20));
    }

    std::shared_ptr<app::StocksBloc> bloc;
    platform::Subscription subscription;
    std::vector<app::StocksState> states;
};

TEST_F(StocksTest, TheStoredListLoadsInOrderWithMissingFieldsNull) {
    run(app::LoadRecentlyViewedStocks{});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<app::RecentlyViewedStocksLoading>(states[0]));
    EXPECT_TRUE(std::holds_alternative<app::RecentlyViewedStocksNoData>(states[1]));

    // Acme leaves the link out and Beta sets it to null; both have to read back as null.
    store(uR"([{"id":"7","title":"Acme"},{"id":"3","title":"Beta","link":null}])"_qs);
    run(app::LoadRecentlyViewedStocks{});
    ASSERT_EQ(states.size(), 2u);
    const auto* loaded = std::get_if<app::RecentlyViewedStocksLoaded>(&states[1]);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->stocks.size(), 2u);
    EXPECT_EQ(
        loaded->stocks[0].toString(),
        "StockCompanyData(id: 7, link: null, title: Acme, dateTime: null, deleted: null, enable: null)");
    EXPECT_EQ(loaded->stocks[1].id, "3");
    EXPECT_EQ(loaded->stocks[1].toJson().dump(),
              R"({"id":"3","link":null,"title":"Beta","date_time":null,"deleted":null,"enable":null})");
}

TEST_F(StocksTest, ABrokenStoredListEndsInTheError) {
    // In turn: an object where a list belongs, a numeric id, an element that is no object, and
    // text cut off mid-JSON.
    for (const QString& text : {uR"({"id":"1"})"_qs, uR"([{"id":1}])"_qs, uR"(["x"])"_qs, u"[{"_qs}) {
        store(text);
        run(app::LoadRecentlyViewedStocks{});
        ASSERT_EQ(states.size(), 2u) << text.toStdString();
        const auto* error = std::get_if<app::RecentlyViewedStocksError>(&states[1]);
        ASSERT_TRUE(error) << text.toStdString();
        EXPECT_FALSE(error->message.isEmpty());
    }
}

TEST_F(StocksTest, SearchAndDeleteEndInTheirErrorAndLeaveTheStoredListAlone) {
    const QString stored = uR"([{"id":"7","title":"Acme"}])"_qs;
    store(stored);
    run(app::DeleteFromRecentlyViewedStocks{});
    // Delete goes straight to its error, with no loading state before it, unlike search below.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], app::StocksState(app::RecentlyViewedStocksError{app::StocksBloc::kNotAvailable}));

    run(app::SearchStocks{});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<app::StocksSearchResultsLoading>(states[0]));
    EXPECT_EQ(states[1], app::StocksState(app::StocksSearchError{app::StocksBloc::kNotAvailable}));
    EXPECT_EQ(app::LocalRepo::sharedPreferences().getString(u"RECENTLY_VIEWED_STOCKS"_qs), stored);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace home_extras_test
