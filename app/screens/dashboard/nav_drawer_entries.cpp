/*
 * Works out the list of drawer entries. gather starts from the flavor's built-in list, may add the
 * refer-and-earn entry, and then lets the list made by fromAppSetting take its place if that one
 * is allowed and not empty. fromAppSetting turns each stored model it keeps into an entry with
 * fromModel, which takes the picture and screen from the table in kindRows. isVisible is a
 * separate step that the drawer applies when it makes rows, so gathered lists still hold hidden
 * entries. An exception while the additions are made is logged, and the list built so far is still
 * used.
 */
#include "app/screens/dashboard/nav_drawer_entries.h"

#include <algorithm>
#include <map>

#include "app/base/logging_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

using Type = NavDrawerItemType;

// A document entry's picture file and the screen it opens, by kind; kinds not listed get the
// home picture and no screen.
struct KindRow {
    // Only the middle of the file name: "downloads" becomes "assets/images/drawer_downloads.png".
    const char* picture;
    // Null means the entry gets no target, so a tap on it depends on what the drawer does for the
    // kind itself.
    const char* screen = nullptr;
    // The screen's arguments besides the entry's title (given as "title" to every screen).
    QVariantMap args = {};
};

// Built on the first call and shared by all later ones, so callers copy what they want to alter.
// Kinds such as share, rate, callUs and logout have a picture but no screen because the drawer
// handles them by kind.
const std::map<Type, KindRow>& kindRows() {
    static const std::map<Type, KindRow> rows{
        {Type::home, {"home"}},
        {Type::appTutorial,
         {"app_tutorial", "FeaturedClasses", {{u"showAppBar"_qs, true}, {u"isHome"_qs, false}}}},
        {Type::downloads, {"downloads", "Downloads", {{u"tab"_qs, 0}, {u"showAppBar"_qs, true}}}},
        {Type::jobAlerts,
         {"job_alerts",
          "JobAlertsCombinedScreen",
          {{u"tabTitles"_qs, QStringList{u"Vacancy"_qs, u"Result"_qs, u"Admit Card"_qs}},
           {u"showAppBar"_qs, true},
           {u"showVacancy"_qs, true},
           {u"showResult"_qs, true},
           {u"showAdmitCard"_qs, true}}}},
        {Type::createTest, {"create_test", "TestMakerHomeScreen", {{u"showAppBar"_qs, true}}}},
        {Type::liveTest, {"live_test", "LiveTestSeries"}},
        {Type::externalBook, {"external_book", "ExternalBooks", {{u"showAppBar"_qs, true}}}},
        {Type::studentProgressReport, {"student_progress_report", "StudentReport"}},
        {Type::myPurchases, {"my_purchases", "MyPurchases"}},
        {Type::myCourses, {"my_zone", "MyZone"}},
        {Type::myDoubts,
         {"my_doubts",
          "Discussion",
          {{u"ownDoubts"_qs, true}, {u"courseId"_qs, u"-1"_qs}, {u"showAppBar"_qs, true}}}},
        {Type::timetable,
         {"timetable",
          "VideoTimetable",
          {{u"showAppBar"_qs, true},
           {u"isHome"_qs, false},
           {u"showPage"_qs, true},
           {u"fromDrawer"_qs, true}}}},
        {Type::testimonial, {"testimonial", "WriteTestimonial", {{u"showAppBar"_qs, true}}}},
        {Type::eligibilityCalculator, {"eligibility_calculator"}},
        {Type::help, {"help", "HelpAndFeedback", {{u"showAppBar"_qs, true}}}},
        {Type::settings, {"setting", "Setting"}},
        {Type::myBooks, {"my_books"}},
        {Type::rate, {"rate"}},
        {Type::share, {"share"}},
        {Type::termsConditions, {"terms_conditions", "MyWebView"}},
        {Type::privacyPolicy, {"privacy_policy", "MyWebView"}},
        {Type::refundPolicy, {"refund_policy", "MyWebView"}},
        {Type::appCategory, {"app_category", "AppCategoriesScreen"}},
        {Type::referAndEarn, {"refer_and_earn", "ReferAndEarnScreen"}},
        {Type::callUs, {"call_us"}},
        {Type::socialHelp, {"social_help"}},
        {Type::feed,
         {"feed", "Feed", {{u"courseId"_qs, u"-1"_qs}, {u"isHome"_qs, true}, {u"showAppBar"_qs, true}}}},
        {Type::syllabus, {"syllabus", "Syllabus", {{u"showAppBar"_qs, true}}}},
        {Type::helpChat, {"help_chat", "ChatScreen", {{u"showAppBar"_qs, true}}}},
        {Type::clearChache, {"clear_cache"}},
        {Type::logout, {"logout"}},
    };
    return rows;
}

// These kinds share one web screen and differ by the address in the document item, so fromModel
// gives them arguments of their own.
bool isPolicyKind(Type type) {
    return type == Type::termsConditions || type == Type::privacyPolicy || type == Type::refundPolicy;
}

bool hasDrawerKind(const std::vector<NavDrawerItem>& items, Type type) {
    return std::any_of(items.begin(), items.end(),
                       [type](const NavDrawerItem& i) { return i.itemType == type; });
}

// Goes through fromModel so that an added entry has the same picture and screen as one of that
// kind from the document. The empty address does no harm to a kind that is not a policy page.
NavDrawerItem fixedDrawerEntry(const char* title, Type type) {
    return NavDrawerEntries::fromModel({.position = 0, .title = title, .type = type, .url = {}});
}

// Where a list of `count` entries takes an entry before its last three.
std::size_t beforeLastThree(std::size_t count) { return count < 3 ? count : count - 3; }

// A configuration that is not there counts as off. Both callers are inside a try block, so an
// exception raised here ends in the log and not in the drawer.
bool referAndEarnOn() {
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    return configuration && configuration->enableReferEarn;
}

// Call it only from a catch block, while the exception it describes is still the current one.
void logConfigurationFailure() {
    dLog(u"Error loading configuration for nav drawer: "_qs + platform::currentExceptionText());
}

}  // namespace

NavDrawerItem NavDrawerEntries::fromModel(const NavDrawerModel& item) {
    NavDrawerItem entry;
    entry.title = QString::fromStdString(item.title);
    entry.itemType = item.type;
    const auto row = kindRows().find(item.type);
    // A kind that is not in the table gets "assets/images/drawer_home.png".
    entry.leading = u"assets/images/drawer_"_qs +
                    QString::fromLatin1(row != kindRows().end() ? row->second.picture : "home") + u".png"_qs;
    // The iterator is compared with end() first, since reading the row of an unlisted kind would
    // be undefined.
    if (row == kindRows().end() || !row->second.screen) return entry;
    QVariantMap args = row->second.args;
    args.insert(u"title"_qs, entry.title);
    if (isPolicyKind(item.type)) {
        // Replaces the whole map, so the title inserted just above is dropped for policy pages;
        // the address is trimmed of blanks around it.
        args = {{u"url"_qs, QString::fromStdString(item.url).trimmed()},
                {u"showAppBar"_qs, true},
                {u"horizontalPadding"_qs, 0.0}};
    }
    entry.goTo = ScreenTarget{QString::fromLatin1(row->second.screen), args};
    return entry;
}

std::vector<NavDrawerItem> NavDrawerEntries::fromAppSetting() {
    const std::vector<NavDrawerModel> stored = LocalRepo::getAppSettingsNavDrawerData();
    // Tested before anything is added. Otherwise Home and Logout would be put into an empty list,
    // and gather would take the result for a real document and drop the built-in entries.
    if (stored.empty()) return {};
    std::vector<NavDrawerItem> items;
    for (const NavDrawerModel& item : stored) {
        // Dropping kinds may leave nothing over from a stored list; the additions below then still
        // give it Home and Logout.
        if (item.type == Type::eligibilityCalculator || item.type == Type::socialHelp) continue;
        items.push_back(fromModel(item));
    }
    try {
        // The order of the three additions sets the places. Take five stored entries A to E with
        // none of the three kinds: Home goes in front and makes six, refer-and-earn goes in at 6 -
        // 3 = 3, and Logout comes last, giving Home, A, B, Refer and Earn, C, D, E, Logout. With
        // Logout added earlier, it would count as one of the last three.
        if (!hasDrawerKind(items, Type::home))
            items.insert(items.begin(), fixedDrawerEntry("Home", Type::home));
        if (referAndEarnOn() && !hasDrawerKind(items, Type::referAndEarn)) {
            const auto at = static_cast<std::ptrdiff_t>(beforeLastThree(items.size()));
            items.insert(items.begin() + at, fixedDrawerEntry(kReferAndEarn, Type::referAndEarn));
        }
        if (!hasDrawerKind(items, Type::logout)) items.push_back(fixedDrawerEntry("Logout", Type::logout));
    } catch (...) {
        logConfigurationFailure();
    }
    return items;
}

std::vector<NavDrawerItem> NavDrawerEntries::gather() {
    // A copy, so that the entry inserted below does not stay in the shared configuration and
    // affect later openings.
    std::vector<NavDrawerItem> items = FlavorConfig::instance().navDrawerItems;
    try {
        // Looks for the target screen and not the kind, so a flavor's own entry for that screen
        // counts whatever its kind, and no second one is added.
        const bool listed = std::any_of(items.begin(), items.end(), [](const NavDrawerItem& i) {
            return i.goTo && i.goTo->name == u"ReferAndEarnScreen"_qs;
        });
        if (referAndEarnOn() && !listed) {
            // The gift picture in place of a glyph the desktop's fonts may not have.
            NavDrawerItem refer{.leading = u"assets/images/drawer_refer_and_earn.png"_qs,
                                .title = QString::fromLatin1(kReferAndEarn),
                                .goTo = ScreenTarget{u"ReferAndEarnScreen"_qs, {}},
                                .color = 0xFF000000u,
                                .itemTextColor = 0xFF000000u};
            // With seven entries the new one goes in at index 4, ahead of the last three; with two
            // it goes in at index 2, the end.
            const auto at = static_cast<std::ptrdiff_t>(beforeLastThree(items.size()));
            items.insert(items.begin() + at, std::move(refer));
        }
    } catch (...) {
        logConfigurationFailure();
    }
    // The document's list replaces the built-in one and is never merged with it. The built-in list
    // remains in review mode, when the flavor does not use the document, and when the document
    // gives no entries.
    if (!DefaultConfig::inReviewMode() && FlavorConfig::instance().enableAppSettings) {
        std::vector<NavDrawerItem> document = fromAppSetting();
        if (!document.empty()) return document;
    }
    return items;
}

bool NavDrawerEntries::isVisible(const NavDrawerItem& item, bool guestMode, bool testMode) {
    // This flavor's category settings allow one category and hide the category entry.
    if (item.itemType == Type::appCategory) return false;
    // Guest mode is asked first: with both modes on, showInGuestMode alone decides.
    if (guestMode) return item.showInGuestMode;
    if (testMode) return item.showInTestMode;
    return true;
}

}  // namespace app
