/*
 * Builds and holds the process's single FlavorConfig record, which stays changeable after
 * creation. The entry point takes defaultInit(), passes it with the loaded settings to create(),
 * and other code then reaches the record through instance(). Values come from three places: the
 * Init argument, the deployment settings and, for the members create() does not assign, the
 * initialisers in the class.
 */
#include "app/flavors/flavor_config.h"

#include <stdexcept>

#include "app/flavors/app_settings.h"

namespace app {
namespace {

// A function-local static exists from the first call on, whatever order other statics are
// initialised in. It holds null until create() fills it, which is what exists() and instance()
// test.
std::unique_ptr<FlavorConfig>& slot() {
    static std::unique_ptr<FlavorConfig> config;
    return config;
}

BottomNavItem item(const char* label, const char* iconFile, const char* screen) {
    return {QString::fromUtf8(label),
            u"assets/images/flavors/velmora_classes/"_qs + QString::fromUtf8(iconFile),
            QString::fromUtf8(screen)};
}

}  // namespace

FlavorConfig::FlavorConfig(const FlavorConfig&) = default;
FlavorConfig& FlavorConfig::operator=(const FlavorConfig&) = default;
FlavorConfig::~FlavorConfig() = default;

FlavorConfig& FlavorConfig::create(const Init& init, const AppSettings& settings) {
    std::unique_ptr<FlavorConfig>& config = slot();
    if (config) return *config;  // later arguments are ignored
    // The constructor is private, so std::make_unique could not call it; a member function can.
    config.reset(new FlavorConfig);
    config->bottomNav = init.bottomNav;
    config->bottomNavReview = init.bottomNavReview;
    config->courseTabOrdering = init.courseTabOrdering;
    config->customTileSequence = init.customTileSequence;
    config->navDrawerItems = init.navDrawerItems;
    // These are copies, so command-line overrides must already be in settings by now; later
    // changes there do not reach the record.
    config->packageName = settings.packageName;
    config->appId = settings.appId;
    config->baseUrl = settings.baseUrl;
    // Both members start from the same base, but they are separate strings: changing one later
    // leaves the other as it was.
    config->baseUrlAlias = settings.baseUrl;
    config->firebaseUrl = settings.firebaseUrl;
    config->razorPayApi = settings.razorPayApi;
    config->websiteDomainUrl = settings.websiteDomainUrl;
    config->termsAndConditionsLink = settings.termsAndConditionsLink;
    config->notificationTestAccounts = settings.notificationTestAccounts;
    config->defaultPlayerReferer = settings.defaultPlayerReferer;
    config->timeShiftEmbedBase = settings.timeShiftEmbedBase;
    config->verificationPage = settings.verificationPage;
    config->meetingPageBase = settings.meetingPageBase;
    // Replaces the field table's own value, so the settings file decides this switch; a key left
    // out there gives false.
    config->enableHandraise = settings.enableHandraise;
    config->pdfViewerBase = settings.pdfViewerBase;
    config->webVideoSiteHost = settings.webVideoSiteHost;
    config->membershipLinkBase = settings.membershipLinkBase;
    config->bonusEpisodesTesterPhone = settings.bonusEpisodesTesterPhone;
    config->bonusEpisodesCourseId = settings.bonusEpisodesCourseId;
    config->bonusEpisodesFolderId = settings.bonusEpisodesFolderId;
    return *config;
}

FlavorConfig& FlavorConfig::instance() {
    // Throws instead of building a default record, since that would lack the deployment's values
    // and make a later create() ignore its arguments.
    if (!slot()) throw std::logic_error("FlavorConfig is read before the flavor entry created it");
    return *slot();
}

bool FlavorConfig::exists() { return slot() != nullptr; }

FlavorConfig::Init FlavorConfig::defaultInit() {
    Init init;
    init.bottomNavReview = {item("Home", "bottom_nav_home.png", "dashboard"),
                            item("Downloads", "bottom_nav_downloads.png", "downloads"),
                            item("Help", "bottom_nav_help.png", "helpChat")};
    init.bottomNav = {item("Home", "bottom_nav_home.png", "dashboard"),
                      item("Live Classes", "bottom_nav_timetable.png", "liveClassTimetable"),
                      item("Downloads", "bottom_nav_downloads.png", "downloads"),
                      item("Chats", "bottom_nav_help.png", "helpChat")};
    init.courseTabOrdering = CourseTabOrdering::defaults();
    init.navDrawerItems = NavDrawerItem::navItems();
    // The order of this list is the tile order, not a numeric one: folderFilter8 stands between
    // folderFilter5 and folderFilter6.
    init.customTileSequence = {u"folderFilter1"_qs, u"folderFilter2"_qs, u"folderFilter3"_qs,
                               u"folderFilter4"_qs, u"folderFilter5"_qs, u"folderFilter8"_qs,
                               u"folderFilter6"_qs, u"folderFilter7"_qs, u"liveTest"_qs};
    return init;
}

}  // namespace app

namespace app {

// Runs as the initialiser of tileStyle while the record is being constructed. The slot is still
// null then, so calling instance() from here would throw.
TileStyle FlavorConfig::velmoraTileStyle() {
    TileStyle style;
    style.strokeColor = 0xFF74070Cu;
    style.textStyle = TileTextStyle{std::nullopt, 15.0};
    style.borderRadius = 8.0;
    style.boxShadow = std::vector<TileShadow>{TileShadow{0x59A2BEA8u, QPointF(0, 4), 4, 0}};
    return style;
}

}  // namespace app
