#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The deployment's settings: hosts, identifiers, keys, passwords and tokens, and the switches a
// deployment may turn on. They are read from the settings file shipped beside libApp.so (or the
// one named by "--settings FILE"), never compiled in, and never logged. Kind, member, key in the
// file.
// clang-format off
#define VELMORA_APP_SETTINGS(X)                                 \
    X(Text, packageName, "packageName")                         \
    X(Text, appId, "appId")                                     \
    X(Text, baseUrl, "baseUrl")                                 \
    X(Text, firebaseUrl, "firebaseUrl")                         \
    X(Text, firebaseApiKey, "firebaseApiKey")                   \
    X(Text, firebaseAppId, "firebaseAppId")                     \
    X(Text, firebaseMessagingSenderId, "firebaseMessagingSenderId") \
    X(Text, firebaseProjectId, "firebaseProjectId")             \
    X(Text, firebaseStorageBucket, "firebaseStorageBucket")     \
    X(Text, firebaseBundleId, "firebaseBundleId")               \
    X(Text, firebaseIdentityUrl, "firebaseIdentityUrl")         \
    X(Text, firebaseTokenUrl, "firebaseTokenUrl")               \
    X(Text, razorPayApi, "razorPayApi")                         \
    X(Text, razorpayCheckoutScript, "razorpayCheckoutScript")   \
    X(Text, cashfreeCheckoutPage, "cashfreeCheckoutPage")       \
    X(Text, websiteDomainUrl, "websiteDomainUrl")               \
    X(Text, termsAndConditionsLink, "termsAndConditionsLink")   \
    X(Text, testPassApiBase, "testPassApiBase")                 \
    X(Text, authKey, "authKey")                                 \
    X(Text, cipherKey, "cipherKey")                             \
    X(Text, signingIv, "signingIv")                             \
    X(Text, reviewEmail, "reviewEmail")                         \
    X(Text, reviewPassword, "reviewPassword")                   \
    X(TextList, testerEmails, "testerEmails")                   \
    X(TextList, testerPhones, "testerPhones")                   \
    X(TextList, notificationTestAccounts, "notificationTestAccounts") \
    X(Text, doubtServiceToken, "doubtServiceToken")             \
    X(Text, doubtServicePackageId, "doubtServicePackageId")     \
    X(Text, defaultPlayerReferer, "defaultPlayerReferer")       \
    X(Text, timeShiftEmbedBase, "timeShiftEmbedBase")           \
    X(Text, verificationPage, "verificationPage")               \
    X(Text, formulaRendererDirectory, "formulaRendererDirectory") \
    X(Text, pdfViewerBase, "pdfViewerBase")                     \
    X(Text, pdfViewerDirectory, "pdfViewerDirectory")           \
    X(Text, webVideoSiteHost, "webVideoSiteHost")               \
    X(Text, timeServer, "timeServer")                           \
    X(Text, membershipLinkBase, "membershipLinkBase")           \
    X(Text, bonusEpisodesTesterPhone, "bonusEpisodesTesterPhone") \
    X(Text, bonusEpisodesCourseId, "bonusEpisodesCourseId")     \
    X(Text, bonusEpisodesFolderId, "bonusEpisodesFolderId")     \
    X(Text, communityPollAnswerSource, "communityPollAnswerSource") \
    X(Text, webinarPlayerBase, "webinarPlayerBase")             \
    X(Text, meetingPageBase, "meetingPageBase")                 \
    X(Text, meetingAppStorePage, "meetingAppStorePage")         \
    X(Text, meetingAppJoinLink, "meetingAppJoinLink")             \
    X(Switch, enableHandraise, "enableHandraise")
// clang-format on

struct AppSettings {
    using Text = QString;
    using TextList = QStringList;
    using Switch = bool;
#define VELMORA_APP_SETTING_MEMBER(Kind, member, key) Kind member{};
    VELMORA_APP_SETTINGS(VELMORA_APP_SETTING_MEMBER)
#undef VELMORA_APP_SETTING_MEMBER
    // "requestTimeoutMs": an API answer must arrive whole within this, else the request fails
    // as if no answer came (a stalled connection would otherwise hold a screen for good).
    int requestTimeoutMs = 30000;
    // "timeServerTimeoutMs": how long the clock check of a test start waits for the time server.
    int timeServerTimeoutMs = 5000;

    // A key that the file leaves out stays empty; a key of the wrong type fails the read with
    // JsonReadError; keys the table does not know are ignored.
    static AppSettings fromJson(const nlohmann::ordered_json& map);
    // Reads a settings file; throws std::runtime_error naming the file when it cannot be read or
    // is not a JSON object.
    static AppSettings load(const QString& path);
    // "--settings FILE" (or "--settings=FILE") among the arguments, else the shipped file
    // beside the app library.
    static QString locate(const QStringList& arguments);
    // "--api-base URL" on the command line points the app at another API base (the loopback
    // sandbox, in scripts/run and tests) without another settings file.
    void applyCommandLine(const QStringList& arguments);
    // The settings of this process: loaded once, on first use, from locate(AppHost::arguments()).
    static const AppSettings& current();

    static constexpr const char* kFileName = "velmora_settings.json";
};

}  // namespace app
