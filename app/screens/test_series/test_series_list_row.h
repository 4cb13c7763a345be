#pragma once

#include <QString>
#include <vector>

#include "app/blocs/test_series/test_series_event.h"
#include "app/models/test_series_data.h"

namespace app {

// One row of the table of series list screens: which list it shows and how. The five series
// screens ("AllTestSeries", "TestSeriesWithTab", "MyTestSeries", "PreviousYear",
// "LiveTestSeries") are rows of it, drawn by the one TestSeriesList.
struct TestSeriesListRow {
    // Which series of the list are shown.
    enum class Filter {
        priceThenTests,  // a price above 0 (or the marker price "-3"), then some tests
        tests,           // objective and PDF tests together above 0
        objectiveTests,  // objective tests above 0 (PDF tests do not count)
    };
    // Which push topics a server list subscribes.
    enum class Topics {
        none,
        shownSeries,    // the series shown, bought or not bought by their "is_paid"
        everyReceived,  // every series received, all as bought
    };
    enum class Frame {
        titled,    // a page frame with `title` in its app bar
        untitled,  // a page frame with an app bar without heading
        none,      // a page of a tab or embedded
    };

    QString name;
    TestSeriesListKind kind = TestSeriesListKind::all;
    Filter filter = Filter::tests;
    Topics topics = Topics::none;
    const char* topicsKey = nullptr;
    QString noDataText;
    Frame frame = Frame::none;
    QString title;
    // The bought series point the API home again from a linked institute when they open.
    bool restoresHomeBase = false;

    // The row of a series list screen's name with its title and app bar (only the free series
    // read both; the live series the title).
    static TestSeriesListRow of(const QString& name, const QString& title = {}, bool showAppBar = true);

    // The request, the offline copy's event and the network event of the row's list.
    TestSeriesListRequest request() const;
    TestSeriesEvent cacheEvent() const;
    TestSeriesEvent networkEvent() const;
    // Writes the list as the row's offline copy.
    void storeCopy(const std::vector<TestSeriesData>& series) const;

    // The series shown, in the server's order.
    std::vector<TestSeriesData> shown(const std::vector<TestSeriesData>& received) const;
    // The topics of a server list: `received` is the whole list, `shownSeries` what is shown.
    QStringList topicsOf(const std::vector<TestSeriesData>& received,
                         const std::vector<TestSeriesData>& shownSeries) const;
};

}  // namespace app
