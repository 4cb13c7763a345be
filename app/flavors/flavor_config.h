#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>

#include "app/config/configuration_model.h"
#include "app/flavors/course_tab_ordering.h"
#include "app/flavors/flavor_enums.h"
#include "app/flavors/free_course_config.h"
#include "app/flavors/nav_drawer_item.h"
#include "app/flavors/secondary_home_config.h"
#include "app/models/tile_style.h"
#include "app/models/social_link_model.h"

namespace app {

struct AppSettings;
struct QuestionDetails;
// The student's saved questions as the last load, the dashboard or a bookmark left them.
using SavedQuestionDetails = std::vector<std::shared_ptr<const QuestionDetails>>;

// This flavor's plain settings and the run-time state that named features change: kind, member,
// this build's value. Style records and flavor components belong to the screens that draw them.
// clang-format off
#define VELMORA_FLAVOR_FIELDS(X)                                                                     \
    X(QString, appTitle, u"Velmora Classes"_qs)                                                      \
    X(QString, alias, u"velmora_classes"_qs)                                                         \
    X(QString, alternateBaseUrl, QString())                                                          \
    X(QString, temporaryFirebaseUrl, QString())                                                      \
    X(QString, dynamicLinkDomain, QString())                                                         \
    X(QString, phoneNumber, QString())                                                               \
    X(QString, whatsappInHelp, QString())                                                            \
    X(QString, whatsappInHelpLabel, u"Whatsapp"_qs)                                                  \
    X(QString, telegramInHelp, QString())                                                            \
    X(bool, guestMode, false)                                                                        \
    X(bool, testMode, false)                                                                         \
    X(QString, currentLinkedCourseId, QString())                                                     \
    X(QString, reviewAuthToken, QString())                                                           \
    X(QString, reviewAuthId, QString())                                                              \
    X(std::optional<std::int64_t>, appVersion, std::nullopt)                                         \
    X(QString, vodTitle, u"VOD"_qs)                                                                  \
    X(bool, showDateTimeInCourseContent, false)                                                      \
    X(bool, dateTimeInRecorded, true)                                                                \
    X(bool, showCourseValidityInDescription, false)                                                  \
    X(QString, customHelpChatMessage, u"Write to us we will get back to you"_qs)                     \
    X(SavedQuestionDetails, savedQuestionsList, {})                                                  \
    X(bool, separateLoginSessionsForIOS, false)                                                      \
    X(bool, isClientSideLoggingEnabled, false)                                                       \
    X(Themes, theme, Themes::themeOne)                                                               \
    X(Fonts, fontFamily, Fonts::poppins)                                                             \
    X(std::uint32_t, primaryColor, 0xFFF38D1Bu)                                                      \
    X(std::uint32_t, secondaryColor, 0xFFFFFFFFu)                                                    \
    X(std::uint32_t, primaryTextColor, 0xFFFFFFFFu)                                                  \
    X(std::uint32_t, cursorColor, 0xFF2196F3u)                                                       \
    X(std::optional<std::uint32_t>, loginButtonTextColor, std::nullopt)                              \
    X(std::uint32_t, defaultAppBarIconColor, 0xFF000000u)                                            \
    X(std::uint32_t, homeAppBarColor, 0xFFFFFFFFu)                                                   \
    X(std::uint32_t, homeAppBarIconColor, 0xFF000000u)                                               \
    X(std::uint32_t, openingTextColor, 0xFF000000u)                                                  \
    X(std::optional<double>, buttonRadius, std::nullopt)                                             \
    X(bool, hideLogoFromAppbar, false)                                                               \
    X(bool, appBarIconAsImage, false)                                                                \
    X(double, splashDuration, 1500.0)                                                                \
    X(bool, isSplashFull, false)                                                                     \
    X(bool, enableGifOnSplash, false)                                                                \
    X(bool, enableVideoOnSplash, false)                                                              \
    X(std::optional<std::uint32_t>, splashBgColor, std::nullopt)                                     \
    X(bool, showOpeningBackgroundImage, true)                                                        \
    X(int, bottomNavSelectedIndex, 0)                                                                \
    X(std::uint32_t, bottomNavItemColor, 0xFF000000u)                                                \
    X(std::uint32_t, bottomNavUnselectedItemColor, 0xFF000000u)                                      \
    X(std::uint32_t, bottomNavBackgroundColor, 0xFFFFFFFFu)                                          \
    X(std::optional<std::uint32_t>, bottomNavReviewBackgroundColor, std::nullopt)                    \
    X(std::optional<double>, horizontalTileSpacing, 3.0)                                             \
    X(std::optional<double>, verticalTileSpacing, 5.0)                                               \
    X(bool, useStaggeredTileBuilder, false)                                                          \
    X(bool, hideTiles, false)                                                                        \
    X(bool, hideAllContentBelowTile, false)                                                          \
    X(bool, showDashboardBanner, true)                                                               \
    X(bool, hideSlider, false)                                                                       \
    X(bool, hideDashboardSliderFromTop, false)                                                       \
    X(bool, showCustomWidgetsOnDashboardBelowTilesInReview, false)                                   \
    X(bool, dashboardAppLogoInCenter, true)                                                          \
    X(bool, useDefaultHomeAppbar, true)                                                              \
    X(bool, showDashboardBackgroundImage, false)                                                     \
    X(bool, showHomeScreenBackgroundImage, false)                                                    \
    X(bool, enableAppSettings, true)                                                                 \
    X(bool, standAloneTestPass, false)                                                               \
    X(bool, testPassTileAfterPurchase, true)                                                         \
    X(bool, webinarFlow, false)                                                                      \
    X(QString, socialLinksTitle, u"Follow us"_qs)                                                    \
    X(bool, showSocialLinksTitle, true)                                                              \
    X(bool, openQuickLinksInExternal, false)                                                         \
    X(QString, noNotificationMessage, QString())                                                     \
    X(bool, showProfileImageInSettingsScreen, false)                                                 \
    X(bool, showThumbnailsInReviewMode, false)                                                       \
    X(bool, enableEmailSignUp, true)                                                                 \
    X(bool, allowInternationalPhoneNumberForLogin, true)                                             \
    X(bool, hideIconFromLogin, false)                                                                \
    X(bool, hideToolbarFromLoginAndRegistration, false)                                              \
    X(bool, showSocialLinksOnLogin, false)                                                           \
    X(std::optional<std::uint32_t>, loginInputPopupBgColor, std::nullopt)                            \
    X(std::optional<std::uint32_t>, loginFormBackgroundColor, std::nullopt)                          \
    X(bool, passwordInRegistration, true)                                                            \
    X(bool, termsAndConditionsInRegistration, true)                                                  \
    X(bool, showInputFieldLabelOnRegistrationScreen, true)                                           \
    X(bool, showStateInRegistration, true)                                                           \
    X(bool, profileUpdateRestriction, true)                                                          \
    X(QString, aadharVerificationTextTitle, u"Please upload your aadhaar card\n(Must include both Front & Back)"_qs) \
    X(std::optional<std::uint32_t>, folderCourseSelectedTabColor, std::nullopt)                      \
    X(std::optional<int>, folderCourseContentThumbnailFlex, std::nullopt)                            \
    X(bool, dynamicFolderThumbnail, false)                                                           \
    X(bool, twoLineTitleInSubFolderContent, false)                                                   \
    X(bool, showCategoryInFolderLevelCourses, false)                                                 \
    X(bool, korvelCourseTopicInGrid, false)                                                          \
    X(bool, oldUIInUlvard, false)                                                                    \
    X(bool, courseOverviewAfterPurchase, false)                                                      \
    X(bool, showCoursePurchaseDisclaimer, false)                                                     \
    X(QString, purchaseCourseMessage, u"Purchase the course to view this content"_qs)               \
    X(QString, buyButtonTextInCourseOverview, QString())                                             \
    X(bool, separatePreviousLiveSessionsTab, true)                                                   \
    X(bool, showCompletedClassInLiveSection, false)                                                  \
    X(bool, openFeaturedClassesInExternal, false)                                                    \
    X(bool, inPlayerQualityUpdate, true)                                                             \
    X(bool, doubleTapSeekingOnPlayer, true)                                                          \
    X(bool, videoDownloadButtonAsIcon, false)                                                        \
    X(bool, saveRecentVideoActivity, false)                                                          \
    X(QString, defaultVideoPlaybackQuality, QString())                                               \
    X(bool, allowExitInTest, false)                                                                  \
    X(bool, showAllTabInTestResult, false)                                                           \
    X(bool, quizSeriesInGrid, false)                                                                 \
    X(bool, enableAddToCart, false)                                                                  \
    X(bool, enableNewSubscriptionUI, false)                                                          \
    X(bool, voiceMessageInChats, true)                                                               \
    X(bool, allowAttachmentsInChats, true)                                                           \
    X(bool, enableHandraise, false)                                                                  \
    X(QStringList, customHelpIssues, QStringList())                                                  \
    X(bool, singleBannerInFeeds, false)                                                              \
    X(bool, enableLikeAndCommentInFeeds, false)                                                      \
    X(QString, testimonialsTitle, u"Testimonials"_qs)                                                \
    X(bool, showTestimonialCardBackground, false)                                                    \
    X(bool, enableNewUIInWriteTestimonial, false)                                                    \
    X(bool, openJobAlertInExternal, false)                                                           \
    X(bool, notesCategorized, false)                                                                 \
    X(bool, enableCourseWiseDownload, false)                                                         \
    X(QString, noDownloadedVideosMessage, u"You have no videos downloaded at the moment"_qs)
// clang-format on

// One entry of a bottom navigation: caption, icon asset and the screen it opens.
struct BottomNavItem {
    QString label;
    QString icon;
    QString screen;
    bool operator==(const BottomNavItem&) const = default;
};

// The one record of this flavor's build-time settings and the process-wide run-time state.
// create() builds it on the first call and returns that same record on every later call.
class FlavorConfig {
public:
    struct Init {
        std::vector<BottomNavItem> bottomNav;
        std::vector<BottomNavItem> bottomNavReview;
        CourseTabOrdering courseTabOrdering;
        QStringList customTileSequence;  // tile kinds by name, in dashboard order
        std::vector<NavDrawerItem> navDrawerItems;
    };

    // Defined once, in the library: a program that inlined its own copy of these would otherwise
    // interpose it on the library's, and any object built against an older layout of the fields
    // would then destroy or copy the one record wrongly.
    FlavorConfig(const FlavorConfig&);
    FlavorConfig& operator=(const FlavorConfig&);
    ~FlavorConfig();

    static FlavorConfig& create(const Init& init, const AppSettings& settings);
    // The record; create() must have run.
    static FlavorConfig& instance();
    static bool exists();

    // This flavor's navigation, tile order and tab order, as the entry point passes them.
    static Init defaultInit();

    Flavors flavor = Flavors::velmora_classes;
    std::vector<BottomNavItem> bottomNav;
    std::vector<BottomNavItem> bottomNavReview;
    CourseTabOrdering courseTabOrdering;
    QStringList customTileSequence;
    // The drawer's built-in entries.
    std::vector<NavDrawerItem> navDrawerItems;

    // Deployment values from the settings file.
    QString packageName;
    QString appId;
    QString baseUrl;
    QString baseUrlAlias;
    QString firebaseUrl;
    QString razorPayApi;
    QString websiteDomainUrl;
    QString termsAndConditionsLink;
    // E-mail addresses that see the dashboard's push-notification test button.
    QStringList notificationTestAccounts;
    // The Referer of player requests when the configuration names none; the page that embeds a
    // time-shifted live stream; the page whose script posts a verification token.
    QString defaultPlayerReferer;
    QString timeShiftEmbedBase;
    QString verificationPage;
    // The in-app meeting page of meeting classes (the deployment's setting).
    QString meetingPageBase;
    // The web PDF viewer's host; its page is "/pdfjs/web/viewer.html" there.
    QString pdfViewerBase;
    // The web video site whose links open in the in-app web page, not in the video-site player; a
    // link holding this host name counts as one of its links.
    QString webVideoSiteHost;
    // Which pages of an exam the free-class section shows.
    FreeCourseConfig freeCourseConfig;
    // The video-site membership's linking service; the one account that sees the built-in bonus
    // episodes (empty: nobody), and the course and folder the bonus episodes are listed from.
    QString membershipLinkBase;
    QString bonusEpisodesTesterPhone;
    QString bonusEpisodesCourseId;
    QString bonusEpisodesFolderId;

    // The server configuration in memory; replaced as a whole.
    ConfigurationHandle remoteAppConfig;
    // The institute's social links, replaced when the preferences store keeps a fetched list.
    std::vector<SocialLinkModel> socialLinks;

    // Outside services the link helpers open: the store page (followed by appId), the
    // messenger's click-to-chat link (followed by a number), the video site's picture host and the
    // origin of its embed player.
    QString storeListingBase = u"https://apps.apple.com/app/id"_qs;
    QString chatLinkBase = u"https://wa.me/"_qs;
    QString videoThumbnailHost = u"https://img.youtube.com"_qs;
    QString videoEmbedBase = u"https://www.youtube.com"_qs;

    // Home tiles: the built-in set's settings (a second record for review mode when set), the
    // base look and its per-kind overrides, columns by window class, the cell height, the grid's
    // direction and per-kind icon assets.
    SecondaryHomeConfig secondaryHomeConfig = SecondaryHomeConfig::velmoraDefault();
    std::optional<SecondaryHomeConfig> testSecondaryHomeConfig;
    TileStyle tileStyle = velmoraTileStyle();
    std::optional<TileStyle> tileStyleReview;
    std::map<TileType, TileStyle> tileWiseStyle;
    std::map<ScreenClass, int> tileSpan{{ScreenClass::phone, 2}, {ScreenClass::tablet, 2}};
    std::map<ScreenClass, int> tileSpanReview{{ScreenClass::phone, 2}, {ScreenClass::tablet, 2}};
    std::optional<double> tileHeight;
    std::optional<double> tileWidth;
    Qt::Orientation tileScrollDirection = Qt::Vertical;
    std::map<TileType, QString> customTileIcons;

    static TileStyle velmoraTileStyle();

#define VELMORA_FLAVOR_FIELD_MEMBER(Kind, member, value) Kind member = value;
    VELMORA_FLAVOR_FIELDS(VELMORA_FLAVOR_FIELD_MEMBER)
#undef VELMORA_FLAVOR_FIELD_MEMBER

private:
    FlavorConfig() = default;
};

}  // namespace app
