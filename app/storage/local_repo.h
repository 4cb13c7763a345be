#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "app/config/configuration_model.h"
#include "app/models/all_course_data.h"
#include "app/models/app_category_data.h"
#include "app/models/course_category_data.h"
#include "app/models/my_course_data.h"
#include "app/models/nav_drawer_model.h"
#include "app/models/otp_sign_in_user_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/social_link_model.h"
#include "app/models/stock_company_data.h"
#include "app/models/tile_model.h"
#include "app/models/user_profile.h"
#include "app/storage/push_notification.h"

namespace platform {
class PreferencesStore;
}

namespace app {

class NetworkHelper;

// Typed access to the preferences store: the session, the user's data, cached lists and
// documents, and small states per item. Each key keeps one value kind and encoding: records as
// the JSON text of their map, lists of records as one JSON array.
//
// Records of features that are not built yet are passed as their JSON maps
// (nlohmann::ordered_json); each such accessor takes or returns exactly what the record's
// toJson gives or fromJson takes, so the record's type can replace the JSON in its signature.
//
// The store answers reads from memory and makes each of these writes durable before returning,
// all on the UI thread, so operations take effect in the order they are called (the stored course
// lists written through StoredCourseLists reach the disk on the store's writer thread, in order,
// before any later write or the close). A stored text that does not
// decode fails the read with the decoding error (nlohmann::json::exception or JsonReadError),
// unless the operation says otherwise; the stored value is left as it is.
class LocalRepo {
public:
    using Json = nlohmann::ordered_json;

    // --- The store -------------------------------------------------------------------------
    // The store, opened at defaultStorePath() on first use, its session token in the desktop's
    // keyring where the session has one.
    static platform::PreferencesStore& sharedPreferences();
    // Opens the store at `path` in place of the current one (the app host and tests). With
    // `tokenInKeyring`, the session token and the records that hold it ("AUTHORIZATION",
    // "USER_DATA", "INCOMPLETE_USER_DATA") are kept in the desktop's keyring, the store holding
    // only a reference to them, where the session bus has a Secret Service running; without one
    // they stay in the store (which only its owner may read).
    static void openStore(const QString& path, bool tokenInKeyring = false);
    static void closeStore();
    // preferences.sqlite in the user's data folder.
    static QString defaultStorePath();
    // What was wrong when the store was opened (a broken file moved aside, an unusable folder);
    // empty when it opened cleanly.
    static QString storeProblem();

    // --- Session and user ------------------------------------------------------------------
    // The session record: writes it and its token, user id, name, phone and organisation code,
    // all in one write.
    static void setUserData(const SignInData& signInData);
    // Absent when none is stored (a blank text too); a stored text that does not read fails.
    static std::optional<SignInData> getUserData();
    // Changes the stored record's name, phone and, when given, photo, then brings the guest and
    // test modes up to date from the store. Nothing happens without a readable record.
    static void updateUserData(const std::string& name, const std::string& phone,
                               const std::optional<std::string>& photo);
    static std::string getAuth();
    static std::string getUserId();
    static std::string getUserName();
    static std::string getUserMobile();
    // The stored organisation code as the server sent it (enciphered).
    static std::string getStoredCD();
    // The organisation code deciphered; "" when none is stored. Throws DecipherError when the
    // stored text is not an enciphered field.
    static std::string getCD();

    // Stored without its password.
    static void setUserProfileData(const UserProfile& profile);
    // The stored profile, absent when none is stored (a blank text too); its password reads as "".
    static std::optional<UserProfile> getStoredUserProfileData();
    // The stored profile; fetched for the stored user id and stored when none is stored or
    // `reset` asks for a fresh one. A failed fetch fails with the API client's error.
    static QCoro::Task<UserProfile> getUserProfileData(NetworkHelper& network, bool reset = false);
    // Sets the profile's identity-document image and stores it, without the caller waiting;
    // nothing is written when the profile cannot be had.
    static void updateUserProfileData(NetworkHelper& network, std::string imageUrl);

    // Keeps the credentials of an unfinished registration. Fails with JsonReadError when its
    // token or user id is not a text; writes made before stay.
    static void setUserIdForIncompleteUser(const OtpSignInUserModel& signInAnswer);
    // The unfinished registration's user as a session record; absent when none is stored.
    static std::optional<SignInData> getIncompleteUserData();

    static void enableGuestMode();
    // Absent (not false) until the user has entered as a guest.
    static std::optional<bool> isGuestUser();
    static void setLastLoginUserId(const std::string& userId);
    static std::string getLastLoginUserId();
    static void setBrevantoAppData(const Json& brevantoData);
    static std::string getFirebaseToken();

    // Writes the text forms of "TEST_PASS_MANDATORY" and "PDF_IN_DOWNLOADS" ("null" when absent)
    // and the record's stored form, in one write.
    static void setConfiguration(const ConfigurationModel& configuration);
    // The record held in FlavorConfig; when none is held, the stored one, which is then held.
    // Null when neither exists. A stored text that does not read fails with JsonReadError.
    static ConfigurationHandle getConfiguration();
    // The record stored under "CONFIGURATION"; absent when none is stored.
    static std::optional<ConfigurationModel> getStoredConfiguration();
    static std::optional<std::string> isTestpassMandatory();
    static std::optional<std::string> isPDFInDownload();

    static bool setLastUsedScreen();
    static void clearLastUsedScreen();

    static void remove(std::string_view key);
    // Removes every key but the received notifications (kept unchanged, with the id of their
    // user) and, unless `removeDownloads`, the download lists and the flags of completed tasks.
    // Kept data that cannot be read is dropped; it never stops the session from being cleared.
    static void clearData(bool removeDownloads);

    // --- Cached lists and documents ----------------------------------------------------------
    // Lists of records: a blank or missing key reads as an empty list.
    // The course and category lists fail as a whole when one element does not read.
    static std::vector<AllCourseData> getAllCourses();
    static std::vector<MyCourseData> getMyCourses();
    static std::vector<CourseCategoryData> getCourseCategories();
    static std::vector<CourseCategoryData> getFolderCourseCategories();
    static std::vector<Json> getAllTestSeries();  // TestSeriesData
    static std::vector<Json> getMyTestSeries();
    static std::vector<Json> getLiveTestSeries();
    static std::vector<Json> getPreviousYearPapers();
    static std::vector<AppCategoryData> getAppCategories();
    static std::vector<SocialLinkModel> getSocialMediaLinks();
    // DailyQuizData carrying only its "exam" text; an element without a text "exam" fails.
    static std::vector<Json> geQuizUniqueExams();

    static void setAllCourses(const std::vector<AllCourseData>& courses);
    static void setMyCourses(const std::vector<MyCourseData>& courses);
    static void setCourseCategories(const std::vector<CourseCategoryData>& categories);
    static void setFolderCourseCategories(const std::vector<CourseCategoryData>& categories);
    static void setAllTestSeries(const std::vector<Json>& series);
    static void setMyTestSeries(const std::vector<Json>& series);
    static void setLiveTestSeries(const std::vector<Json>& series);
    static void setPreviousYearPapers(const std::vector<Json>& series);
    static bool setAppCategories(const std::vector<AppCategoryData>& categories);
    // Writes {"exam": name} for each quiz.
    static void setQuizUniqueExam(const std::vector<Json>& quizzes);
    static std::vector<Json> getQuizUniqueExam();
    static void setSavedQuestions(const std::vector<Json>& questions);  // TestQuestionPaperResponse
    static std::vector<Json> getSavedQuestions();
    // Holds the links in FlavorConfig and stores them; an empty list changes nothing and
    // answers false.
    static bool setSocialMediaLinks(const std::vector<SocialLinkModel>& links);

    // False when the store could not write it.
    static bool setBonusEpisodes(const Json& document);
    // Fails when the stored text is not a JSON object.
    static std::optional<Json> getBonusEpisodes();
    static void setAppSettingsJsonUrl(const std::string& url);
    static std::optional<std::string> getAppSettingsJsonUrl();
    static void setAppSettingsJsonData(const std::string& document);
    // The app-settings document's "tiles" (TileModel) and "nav_drawer" (NavDrawerModel) items;
    // a document that does not have that shape yields an empty list.
    // Every item built as a document tile; one bad item empties the list.
    static std::vector<TileModel> getAppSettingsData();
    static std::vector<NavDrawerModel> getAppSettingsNavDrawerData();
    // Whether a stored document has its tile list, even an empty one.
    static bool hasAppSettingsData();
    // Whether `document` reads as app settings: an object whose "tiles" list (and "nav_drawer",
    // when present) read item by item. Only such a document may replace the stored one.
    static bool isAppSettingsDocument(const Json& document);
    static void setSocialNetworksJsonUrl(const std::string& url);
    static std::optional<std::string> getSocialNetworksJsonUrl();
    // VideoHistoryData; a list that does not decode yields an empty list.
    static std::vector<Json> getVideoHistory();
    static std::vector<StockCompanyData> getRecentlyViewedStocks();
    static bool setTestpassData(const Json& testPass);  // TestPassData
    static std::optional<Json> getTestpassData();
    static bool setCanPurchaseTestpass(bool canPurchase);
    static std::optional<bool> getCanPurchaseTestpass();
    // The push topics stored under `key`; absent (not empty) when never written.
    static std::optional<std::vector<std::string>> getSlugs(std::string_view key);
    static void setSlugs(const std::vector<std::string>& topics, std::string_view key);

    // --- Notifications -----------------------------------------------------------------------
    // Stamps the notification with the current time and appends it, unless an entry with the
    // same id, title and body is stored; keeps the newest 100 and raises the unseen counter.
    static void addNotification(PushNotification notification);
    // Oldest first; entries that do not decode are left out.
    static std::vector<PushNotification> getNotifications();
    // The same, with a long list decoded on a worker (the store is read on this thread).
    static QCoro::Task<std::vector<PushNotification>> readNotifications();
    // Rewrites every unread message as read; the store is not written when none was unread.
    static void markAllNotificationsAsRead();
    // The same, with a long list rewritten on a worker; a message stored meanwhile is marked too.
    static QCoro::Task<> markAllNotificationsAsReadOffThread();
    static void clearNotification();

    // --- Per-item states ---------------------------------------------------------------------
    // Fetches the course's completed videos and stores them as its list; an empty list, with
    // nothing written, when the fetch or the write fails.
    static QCoro::Task<std::vector<std::string>> getPlayedVideos(NetworkHelper& network,
                                                                 std::string courseId);
    static std::vector<std::string> getLocalVideoHistory(std::string_view courseId);
    static bool getVideoWatchHistoryById(std::string_view courseId, std::string_view videoId);
    static void toggleVideoCompletion(std::string_view courseId, const std::vector<std::string>& videoIds);
    static std::optional<std::int64_t> getVideoWatchTime(std::string_view videoId);
    static void setVideoWatchTime(std::string_view videoId, std::int64_t seconds);

    static std::vector<Json> getAttemptedTests();  // TestTitleData
    // Replaces the stored test of the same "id", or appends it; the test ends up last.
    static void addAttemptedTest(const Json& testTitle);
    static void markSubjectiveTestAttempted(std::string_view courseId, std::string_view testId);
    static std::vector<std::string> getAttemptedSubjectiveTests(std::string_view courseId);

    static std::vector<Json> getTestOMRModelsList();  // TestOmrModel
    static void saveTestOMRModelsList(const std::vector<Json>& models);
    static void updateTestOmrModelById(const Json& model);
    static std::optional<Json> getTestOmrModelById(std::string_view testId);
    static bool setOmrTestSolution(const Json& solution, std::string_view testId);  // TestOmrSolutionModel
    static std::optional<Json> getOmrTestSolution(std::string_view testId);
    static void savePretestData(std::string_view testId, const Json& pretestData);  // PretestData
    static std::optional<Json> getPretestData(std::string_view testId);

    static void recordPollVote(const Json& poll, std::string_view pollId);  // PollData
    static std::optional<Json> getPollVote(std::string_view pollId);
    static void clearPollVote(std::string_view pollId);

    // LiveCommentModel; failures are logged and never reach the caller.
    static void saveLocalChatMessages(std::string_view videoId, const std::vector<Json>& messages);
    static std::vector<Json> getLocalChatMessages(std::string_view videoId);
    static void trimLocalChatMessages(std::string_view videoId);
    static void setLiveClassHandRaiseKey(std::string_view liveClassId, const std::string& entryKey);

    static void setDownloadedVideos(const std::string& listText);
    static std::optional<std::string> getDownloadedVideos();
    static void setDownloadedPdfs(const std::string& listText);
    static std::optional<std::string> getDownloadedPdfs();
    static void setDownloadedStatus(const std::vector<std::string>& taskIds);
    static std::vector<std::string> getDownloadedStatus();
    static std::optional<bool> getDownloadStatus(std::string_view taskId);
    static void markDownloadAsComplete(std::string_view taskId);
    static void markDownloadAsFailed(std::string_view taskId);

    static void updateCart(const Json& cart);  // CartData
    static std::optional<Json> getCartData();
    static bool setAppliedCoupon(std::string_view itemId, const Json& discount);  // DiscountDataModel
    static std::optional<Json> getAppliedCoupon(std::string_view itemId);
    static bool clearAppliedCoupon(std::string_view itemId);
    // The coupon applied in the payment sheet, kept with the item it was applied to (`itemKey`,
    // see PaymentBloc::couponItemKey): an order for another item never reads it.
    static void setDiscountModel(std::string_view itemKey, const Json& discount);  // DiscountDataModel
    // Absent when none is stored or it belongs to another item.
    static std::optional<Json> getDiscountModel(std::string_view itemKey);
    static void clearDiscountModel();
    static bool setTelegramConnectStatusByCourseId(std::string_view courseId);
    static bool getTelegramConnectStatusByCourseId(std::string_view courseId);
};

}  // namespace app
