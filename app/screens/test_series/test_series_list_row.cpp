/*
 * Holds as data what differs between the series list screens: of() picks a row by screen name, and
 * the other methods choose by its kind, filter or topics. A list screen recognises its own states
 * by request(), sends cacheEvent() and networkEvent(), and passes what it receives through
 * shown(). For a server list it also calls storeCopy() and topicsOf(). The copy holds the whole
 * received list, so the filter runs again each time the copy is shown.
 */
#include "app/screens/test_series/test_series_list_row.h"

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/firebase/notification_helper.h"
#include "app/models/number_text.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"

namespace app {
namespace {

using Kind = TestSeriesListKind;
using Row = TestSeriesListRow;

std::string rowText(const TestSeriesData::Value& value) { return TestSeriesData::text(value); }

// A rowCount as the filters read it: a whole number, anything else none.
std::int64_t rowCount(const TestSeriesData::Value& value) {
    return number_text::readWhole(rowText(value)).value_or(0);
}

bool rowHasTests(const TestSeriesData& series) {
    // The two counts are added, so 0 objective and 3 PDF tests pass, while 0 and 0 do not.
    return rowCount(series.totaltesttitle) + rowCount(series.totaltestpdf) > 0;
}

// A price above 0 (with decimals too), or the marker price "-3", which is kept.
bool rowPriced(const TestSeriesData& series) {
    const std::string price = rowText(series.price);
    // The marker is matched as text: "-3" passes although it is below 0, but "-3.0" would not. A
    // price that does not read counts as 0 and drops the series.
    return price == "-3" || number_text::readDecimal(price).value_or(0) > 0;
}

std::vector<nlohmann::ordered_json> rowsAsJson(const std::vector<TestSeriesData>& series) {
    std::vector<nlohmann::ordered_json> list;
    list.reserve(series.size());
    for (const TestSeriesData& one : series) list.push_back(one.toJson());
    return list;
}

}  // namespace

// Names are matched exactly, and an unlisted one gets the last row, that of all series. The rows
// are filled by position, so reordering the struct's fields means reordering the values here.
TestSeriesListRow TestSeriesListRow::of(const QString& name, const QString& title, bool showAppBar) {
    if (name == u"MyTestSeries"_qs)
        return {name,
                Kind::mine,
                Filter::tests,
                Topics::everyReceived,
                LocalRepoKeys::myTestsSlugsList,
                u"No purchased test series"_qs,
                Frame::none,
                {},
                true};
    if (name == u"PreviousYear"_qs) {
        // A blank title (or no app bar asked) embeds the list without a frame of its own.
        const bool framed = showAppBar && !title.trimmed().isEmpty();
        // With showAppBar true, the title "Papers" gives a titled frame and "  " gives none; with
        // showAppBar false both give none.
        return {name,
                Kind::free,
                Filter::objectiveTests,
                Topics::none,
                nullptr,
                u"No tests"_qs,
                framed ? Frame::titled : Frame::none,
                title,
                false};
    }
    // The title goes into the empty-list text only: "Live Tests" gives "No Live Tests", while the
    // row's own title stays empty because its frame shows none.
    if (name == u"LiveTestSeries"_qs)
        return {name, Kind::live, Filter::tests, Topics::none, nullptr, u"No "_qs + title, Frame::untitled,
                {},   false};
    // "AllTestSeries", and "TestSeriesWithTab", whose tabs are none in this build.
    return {name,
            Kind::all,
            Filter::priceThenTests,
            Topics::shownSeries,
            LocalRepoKeys::allTestsSlugsList,
            u"No Test Series"_qs,
            Frame::titled,
            u"Tests"_qs,
            false};
}

// TestSeriesList compares this with the request of each state, so it comes from the bloc's own
// mapping and not from a second one here.
TestSeriesListRequest TestSeriesListRow::request() const { return TestSeriesBloc::requestOf(kind); }

// The kinds testPass and quiz fall to the default here and in networkEvent(), though storeCopy()
// writes nothing for them; of() makes no row of either kind.
TestSeriesEvent TestSeriesListRow::cacheEvent() const {
    switch (kind) {
        case Kind::live:
            return LoadLiveTestSeriesCache{};
        case Kind::mine:
            return LoadMyTestSeriesCache{};
        case Kind::free:
            return LoadPreviousYearPapersCache{};
        default:
            return LoadAllTestSeriesCache{};
    }
}

TestSeriesEvent TestSeriesListRow::networkEvent() const {
    switch (kind) {
        case Kind::live:
            return LoadLiveTestSeries{u"0"_qs};
        case Kind::mine:
            return LoadMyTestSeries{};
        case Kind::free:
            return LoadPreviousYearPapers{u"-1"_qs};
        default:
            return LoadAllTestSeries{u"-1"_qs};
    }
}

void TestSeriesListRow::storeCopy(const std::vector<TestSeriesData>& series) const {
    const std::vector<nlohmann::ordered_json> list = rowsAsJson(series);
    // Without a default, a compiler that warns about unhandled enum values points here when a kind
    // is added.
    switch (kind) {
        case Kind::live:
            LocalRepo::setLiveTestSeries(list);
            break;
        case Kind::mine:
            LocalRepo::setMyTestSeries(list);
            break;
        case Kind::free:
            LocalRepo::setPreviousYearPapers(list);
            break;
        case Kind::all:
            LocalRepo::setAllTestSeries(list);
            break;
        case Kind::testPass:
        case Kind::quiz:
            break;
    }
}

std::vector<TestSeriesData> TestSeriesListRow::shown(const std::vector<TestSeriesData>& received) const {
    std::vector<TestSeriesData> kept;
    for (const TestSeriesData& series : received) {
        // The last arm serves objectiveTests. A series with 0 objective and 5 PDF tests is kept by
        // `tests` and dropped by `objectiveTests`; under priceThenTests it also needs a price that
        // passes rowPriced().
        const bool keep = filter == Filter::priceThenTests ? rowPriced(series) && rowHasTests(series)
                          : filter == Filter::tests        ? rowHasTests(series)
                                                           : rowCount(series.totaltesttitle) > 0;
        if (keep) kept.push_back(series);
    }
    return kept;
}

QStringList TestSeriesListRow::topicsOf(const std::vector<TestSeriesData>& received,
                                        const std::vector<TestSeriesData>& shownSeries) const {
    switch (topics) {
        case Topics::shownSeries:
            return NotificationHelper::topicsForItems(rowsAsJson(shownSeries), "testseries_slug");
        case Topics::everyReceived:
            // Takes the received list, not the shown one, so a bought series that is hidden for
            // having no tests still counts for its topic.
            return NotificationHelper::topicsForItems(rowsAsJson(received), "testseries_slug", true);
        case Topics::none:
            break;
    }
    // Empty here means no topics are managed. TestSeriesList skips the sync for such a row, since
    // syncing an empty list is what it does when nothing is bought any more.
    return {};
}

}  // namespace app
