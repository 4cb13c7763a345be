/*
 * Builds the strings that address values in the preferences store, either as fixed constants or as
 * a prefix joined to an item's id. LocalRepo's callers pass some of them directly, such as the
 * topic lists given to getSlugs and setSlugs, while the functions for single items all go through
 * one private helper. Nothing here touches the store or keeps state, so the same id gives the same
 * key in every run.
 */
#pragma once

#include <string>
#include <string_view>

namespace app {

// The keys of the preferences store. They are a persisted format: what one run writes, the next
// reads, so a key never changes its spelling.
struct LocalRepoKeys {
    // Session and user.
    static constexpr const char* userData = "USER_DATA";
    // When the store is opened with `tokenInKeyring`, the value under this key, like those under
    // userData and incompleteUserData, can be held in the desktop's keyring with just a reference
    // to it in the store.
    static constexpr const char* authorization = "AUTHORIZATION";
    static constexpr const char* userId = "USER_ID";
    static constexpr const char* userName = "USER_NAME";
    static constexpr const char* userMobile = "USER_MOBILE";
    static constexpr const char* cd = "CD";
    static constexpr const char* userProfileData = "USER_PROFILE_DATA";
    static constexpr const char* incompleteUserData = "INCOMPLETE_USER_DATA";
    // A missing key is a state of its own: isGuestUser answers absent, not false, until the user
    // has entered as a guest.
    static constexpr const char* guestMode = "GUEST_MODE";
    static constexpr const char* lastLoginUserId = "LAST_LOGIN_USER_ID";
    static constexpr const char* brevantoData = "BREVANTODATA";
    static constexpr const char* firebaseToken = "FIREBASE_TOKEN";
    static constexpr const char* configuration = "CONFIGURATION";
    static constexpr const char* testpassMandatory = "TESTPASS_MANDATORY";
    static constexpr const char* pdfInDownload = "PDF_IN_DOWNLOAD";
    static constexpr const char* currentScreen = "CURRENT_SCREEN";

    // Cached lists and documents.
    static constexpr const char* allCourses = "ALL_COURSES";
    static constexpr const char* myCourses = "MY_COURSES";
    static constexpr const char* courseCategories = "COURSE_CATEGORIES";
    static constexpr const char* folderCourseCategories = "FOLDER_COURSE_CATEGORIES";
    static constexpr const char* allTestSeries = "ALL_TEST_SERIES";
    static constexpr const char* myTestSeries = "MY_TEST_SERIES";
    static constexpr const char* liveTestSeries = "LIVE_TEST_SERIES";
    static constexpr const char* previousYearPapers = "PREVIOUS_YEAR_PAPERS";
    static constexpr const char* appCategoryData = "APP_CATEGORY_DATA";
    // The doubled E belongs to the persisted key. Correcting it would leave lists that are already
    // stored out of reach.
    static constexpr const char* quizUniqueExam = "QUIZ_UNIQUEE_EXAM";
    static constexpr const char* bonusEpisodes = "PLIMSWORTH_BONUS_EPISODES";
    static constexpr const char* appSettingsJson = "APP_SETTINGS_JSON";
    static constexpr const char* appSettingsJsonData = "APP_SETTINGS_JSON_DATA";
    static constexpr const char* socialLinksJson = "SOCIAL_LINKS_JSON";
    static constexpr const char* socialMediaLinks = "SOCIAL_MEDIA_LINKS";
    static constexpr const char* savedQuestions = "SAVED_QUESTIONS";
    // Differs from the keys of courseVideoHistory in letter case as well as in the id, so keys
    // have to be compared with case respected.
    static constexpr const char* videoHistory = "VIDEO_HISTORY";
    static constexpr const char* recentlyViewedStocks = "RECENTLY_VIEWED_STOCKS";
    static constexpr const char* orvallisDashboardCourses = "ORVALLIS_DASHBOARD_COURSES";
    static constexpr const char* testpass = "TESTPASS";
    static constexpr const char* testpassPurchaseStatus = "TESTPASS_PURCHASE_STATUS";
    // clearData keeps the value under this key while it removes the session, so a renamed key
    // would also lose the messages across a sign-out.
    static constexpr const char* pushNotifications = "push_notifications";
    static constexpr const char* unseenNotificationsCount = "unseen_notifications_count";

    // Push-topic lists, named by their callers.
    static constexpr const char* allCoursesSlugsList = "ALL_COURSES_SLUGS_LIST";
    static constexpr const char* categorizedCoursesSlugsList = "CATEGORIZED_COURSES_SLUGS_LIST";
    static constexpr const char* folderCoursesSlugsList = "FOLDER_COURSES_SLUGS_LIST";
    static constexpr const char* filterCoursesSlugsList = "FILTER_COURSES_SLUGS_LIST";
    static constexpr const char* myCoursesSlugsList = "MY_COURSES_SLUGS_LIST";
    static constexpr const char* myTestsSlugsList = "MY_TESTS_SLUGS_LIST";
    static constexpr const char* allTestsSlugsList = "ALL_TESTS_SLUGS_LIST";
    static constexpr const char* testPassSlugsList = "TEST_PASS_SLUGS_LIST";

    // Per-item states with a fixed key.
    static constexpr const char* attemptedTests = "ATTEMPTED_TESTS";
    static constexpr const char* omrTestData = "OMR_TEST_DATA";
    static constexpr const char* downloadVideoList = "downloadVideoList";
    static constexpr const char* downloadPdfList = "downloadPdfList";
    static constexpr const char* downloadStatus = "DOWNLOAD_STATUS";
    static constexpr const char* cart = "CART";
    static constexpr const char* discountModel = "DISCOUNT_MODEL";
    // Begins with the whole text of discountModel, so the two are told apart by comparing full
    // keys; a match on the prefix alone would take both.
    static constexpr const char* discountModelItem = "DISCOUNT_MODEL_ITEM";

    // Per-item keys: a fixed prefix and the item's id. Every kind has a prefix of its own, so an
    // id of one kind never lands on a value of another kind or on a named key.
    static std::string courseVideoHistory(std::string_view courseId) {
        // Course "12" gives "Video_History_12". An empty id is not refused: it gives the bare
        // prefix, which all callers with an empty id would share.
        return join("Video_History_", courseId);
    }
    static std::string videoWatchTime(std::string_view videoId) { return join("VIDEO_WATCH_TIME_", videoId); }
    static std::string subjectiveTestHistory(std::string_view courseId) {
        return join("Subjective_Test_History_", courseId);
    }
    static std::string omrResult(std::string_view testId) { return join("OMR_RESULT-", testId); }
    static std::string pretestData(std::string_view testId) { return join("PRETEST_DATA_", testId); }
    // A new prefix must not begin with an existing one. With "Poll_Vote_" added, its id "1" would
    // give "Poll_Vote_1", the same key that this function gives for the id "Vote_1".
    static std::string poll(std::string_view pollId) { return join("Poll_", pollId); }
    static std::string localChatMessages(std::string_view videoId) {
        return join("LOCAL_CHAT_MESSAGES_", videoId);
    }
    static std::string handRaise(std::string_view liveClassId) { return join("HAND_RAISE_", liveClassId); }
    static std::string downloadTask(std::string_view taskId) { return join("DOWNLOAD_TASK_", taskId); }
    // The hyphen is part of the stored prefix here, as in omrResult and telegramConnect, where the
    // other prefixes end in an underscore.
    static std::string appliedCoupon(std::string_view itemId) { return join("APPLIED_COUPON-", itemId); }
    static std::string telegramConnect(std::string_view courseId) {
        return join("TELEGRAM_CONNECT-", courseId);
    }

private:
    // Reserves the exact length first, so the two appends never reallocate: "Poll_" and "42" need
    // 5 + 2 = 7 characters. The id is copied by its length, without escaping or trimming, and need
    // not end in a null. The result owns its text, so a string_view of it must not outlive the
    // returned string.
    static std::string join(std::string_view prefix, std::string_view id) {
        std::string key;
        key.reserve(prefix.size() + id.size());
        key.append(prefix).append(id);
        return key;
    }
};

}  // namespace app
