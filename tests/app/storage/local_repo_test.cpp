/*
 * Checks LocalRepo, a set of static accessors over one preferences store, by writing through it
 * and reading back through its getters, through the raw store or after reopening the file. The
 * open store and the flavor are shared state, so the fixture gives each test a file in its own
 * temporary directory and a flavor scope. The tests cover the session, configuration,
 * notifications, per-item records and clearing. They also pin down what missing, blank and
 * undecodable values do: some read as a default, others throw.
 */
#include "app/flavors/app_settings.h"
#include "app/storage/local_repo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/models/json_read_error.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/flavor_scope.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Keys = LocalRepoKeys;

class LocalRepoTest : public ::testing::Test {
protected:
    void SetUp() override { LocalRepo::openStore(path()); }
    void TearDown() override { LocalRepo::closeStore(); }
    QString path() const { return m_dir.filePath("prefs.sqlite"); }
    // Opens the same path again with no closeStore() in between; the reads that follow show what
    // reached the file.
    void reopen() { LocalRepo::openStore(path()); }
    platform::PreferencesStore& store() { return LocalRepo::sharedPreferences(); }
    // Sorted so that the order in which the store returns its keys does not matter. Expected lists
    // must be in the sorted order of the key texts.
    QStringList storedKeys() {
        QStringList keys = store().keys();
        keys.sort();
        return keys;
    }

    // Has a code but no photo; tests remove or change members from this starting point.
    static SignInData session() {
        return SignInData::fromJson(
            Json::parse(R"({"userid":"501","token":"tok-abc","email":"a@b.c","phone":"98765",
            "name":"Asha","username":"asha","state":"KA","app_category":"2","is_tester":false,"cd":"Q2lwaGVy:SVY="})"));
    }
    // Carries a password on purpose, so that tests can show it does not reach the store.
    static UserProfile profile() {
        return UserProfile::fromJson(Json::parse(R"({"id":"501","name":"Asha","email":"a@b.c","phone":"98765",
            "password":"hunter2","username":"asha","photo":"","state":null,"district":"d","info_1":"","info_2":"",
            "info_3":"","info_4":"","info_5":"","refer_credits":"0","datetime":"2026-01-01 10:00:00",
            "aadhar_image":"","aadhar_status":"0","is_blank":false,"refer_code":"X1"})"));
    }
    // Sets no received time; addNotification() is expected to stamp it.
    static PushNotification notification(const char* id, const char* title, const char* body) {
        PushNotification n;
        n.notificationId = id;
        n.notificationTitle = title;
        n.body = body;
        n.itemtype = NotificationType::feed;
        return n;
    }

    // Lives until after TearDown() has closed the store, and then removes the directory with the
    // file in it.
    QTemporaryDir m_dir;
    testing_support::FlavorScope flavor;
};

// Renders a read's result so that one table can hold reads of every kind.
std::string shown(const std::string& text) { return '"' + text + '"'; }
// Texts are quoted by the overload above, so an empty text shows as a pair of quotes and cannot be
// taken for "absent", nor the text true for a flag.
std::string shown(bool flag) { return flag ? "true" : "false"; }
std::string shown(std::int64_t number) { return std::to_string(number); }
std::string shown(const Json& value) { return value.dump(); }
std::string shown(const SignInData& record) { return record.toJson().dump(); }
std::string shown(const UserProfile& record) { return record.toJson().dump(); }
template <typename T>
std::string shown(const std::vector<T>& list) {
    // Prints only the size, so the elements may be of any type, even one with no overload here.
    return "list of " + std::to_string(list.size());
}
// Must stay below the other overloads: inside a template, a call with a standard or JSON type
// finds only the functions declared before it.
template <typename T>
std::string shown(const std::optional<T>& value) {
    return value ? shown(*value) : "absent";
}

// The read is kept as a function so that it runs inside the loop, after that loop has prepared the
// store.
struct Read {
    const char* what;
    std::function<std::string()> read;
    const char* expected;
};

TEST_F(LocalRepoTest, SessionAndUserDataSurviveReopening) {
    LocalRepo::setUserData(session());
    LocalRepo::enableGuestMode();
    LocalRepo::setLastLoginUserId("501");
    LocalRepo::setUserProfileData(profile());
    LocalRepo::setAllCourses(
        {AllCourseData::fromJson(Json{{"id", "1"}}), AllCourseData::fromJson(Json{{"id", "2"}})});
    LocalRepo::setSlugs({"pkg-a", "pkg-np-b"}, Keys::allCoursesSlugsList);
    LocalRepo::setVideoWatchTime("v9", 312);
    // Everything below is read from the reopened file.
    reopen();

    EXPECT_EQ(LocalRepo::getAuth(), "tok-abc");
    EXPECT_EQ(LocalRepo::getUserId(), "501");
    EXPECT_EQ(LocalRepo::getUserName(), "Asha");
    EXPECT_EQ(LocalRepo::getUserMobile(), "98765");
    EXPECT_EQ(LocalRepo::getStoredCD(), "Q2lwaGVy:SVY=");
    EXPECT_EQ(LocalRepo::getUserData(), session());
    EXPECT_EQ(LocalRepo::isGuestUser(), true);
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "501");
    // The profile is kept without its password.
    UserProfile withoutPassword = profile();
    withoutPassword.password.clear();
    EXPECT_EQ(LocalRepo::getStoredUserProfileData(), withoutPassword);
    // Looks at the raw text: the member itself must be missing, not just empty.
    EXPECT_EQ(store().getString(Keys::userProfileData)->contains("password"), false);
    EXPECT_EQ(LocalRepo::getAllCourses().size(), 2u);
    EXPECT_EQ(LocalRepo::getSlugs(Keys::allCoursesSlugsList),
              (std::vector<std::string>{"pkg-a", "pkg-np-b"}));
    EXPECT_EQ(LocalRepo::getVideoWatchTime("v9"), 312);
}

TEST_F(LocalRepoTest, SessionChangesKeepTheirOtherMembers) {
    SignInData withoutCode = session();
    withoutCode.cd.reset();
    LocalRepo::setUserData(withoutCode);
    // A session without a code stores an empty text under the code's key instead of leaving the
    // key out.
    EXPECT_EQ(store().getString(Keys::cd), QString(""));

    // No photo is given, so the stored one stays as it was; name and phone are replaced.
    LocalRepo::updateUserData("Asha K", "12345", std::nullopt);
    SignInData expected = withoutCode;
    expected.phone = "12345";
    expected.name = "Asha K";
    EXPECT_EQ(LocalRepo::getUserData(), expected);
    EXPECT_EQ(LocalRepo::getUserName(), "Asha K");
    // An empty photo is a value, unlike an absent one, and is written.
    LocalRepo::updateUserData("Asha K", "12345", std::string());
    EXPECT_EQ(LocalRepo::getUserData()->photo, "");

    // An unfinished registration needs its credentials as texts; the writes before a bad one stay.
    LocalRepo::remove(Keys::userData);
    EXPECT_THROW(LocalRepo::setUserIdForIncompleteUser(
                     OtpSignInUserModel::fromJson({{"token", "t2"}, {"userid", 77}})),
                 JsonReadError);
    // Trace of the bad call: the token t2 is written first, then the numeric userid 77 throws, and
    // the record itself is not reached.
    EXPECT_EQ(LocalRepo::getAuth(), "t2");
    EXPECT_EQ(LocalRepo::getIncompleteUserData(), std::nullopt);
    LocalRepo::setUserIdForIncompleteUser(
        OtpSignInUserModel::fromJson({{"token", "t3"}, {"userid", "78"}, {"is_blank", "1"}}));
    EXPECT_EQ(LocalRepo::getUserId(), "78");
    // Checked in the raw text, which shows that the member is kept in the form in which it was
    // answered.
    EXPECT_TRUE(store().getString(Keys::incompleteUserData)->contains(u"\"is_blank\":\"1\""_qs));
}

TEST_F(LocalRepoTest, ConfigurationIsStoredWithItsTwoTextForms) {
    ConfigurationModel configuration;
    configuration.basic.PDF_IN_DOWNLOADS = "1";
    configuration.enableReferEarn = true;
    LocalRepo::setConfiguration(configuration);
    reopen();
    // A configuration without this setting stores the text null, so the read gives "null". With no
    // configuration ever stored the same read is absent.
    EXPECT_EQ(LocalRepo::isTestpassMandatory(), "null");
    EXPECT_EQ(LocalRepo::isPDFInDownload(), "1");
    EXPECT_EQ(LocalRepo::getStoredConfiguration(), configuration);
    // Only the record's own key goes, which is enough for the configuration to read as missing.
    LocalRepo::remove(Keys::configuration);
    EXPECT_EQ(LocalRepo::getStoredConfiguration(), std::nullopt);
}

TEST_F(LocalRepoTest, ConfigurationIsReadFromTheStoreOnlyWhileNoneIsHeld) {
    // Nothing held, nothing stored: nothing, and nothing is held afterwards.
    EXPECT_EQ(LocalRepo::getConfiguration(), nullptr);
    EXPECT_EQ(flavor->remoteAppConfig, nullptr);

    // A corrupt stored copy fails the read and is not held.
    ASSERT_TRUE(store().setString(Keys::configuration, "{\"basic\": 3}"));
    // Here basic is a number where an object is needed.
    EXPECT_THROW(LocalRepo::getConfiguration(), JsonReadError);
    EXPECT_EQ(flavor->remoteAppConfig, nullptr);

    // The stored copy is read once and then held.
    ConfigurationModel stored;
    stored.basic.PDF_IN_DOWNLOADS = "1";
    LocalRepo::setConfiguration(stored);
    const ConfigurationHandle first = LocalRepo::getConfiguration();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, stored);
    // The flavor now holds the very record that was returned.
    EXPECT_EQ(flavor->remoteAppConfig, first);

    // Held: the store is not read, whether its copy differs or is gone.
    ConfigurationModel other;
    // Differs from the stored "1", so a read that went to the store would show.
    other.basic.PDF_IN_DOWNLOADS = "0";
    LocalRepo::setConfiguration(other);
    EXPECT_EQ(LocalRepo::getConfiguration(), first);
    LocalRepo::remove(Keys::configuration);
    EXPECT_EQ(LocalRepo::getConfiguration(), first);
    // setConfiguration stores; it never replaces the record held.
    EXPECT_EQ(flavor->remoteAppConfig, first);
}

TEST_F(LocalRepoTest, SocialLinksAreRecordsHeldInTheFlavorAndStored) {
    SocialLinkModel phone;
    phone.type = SocialLinkType::phone;
    phone.url = "9876543210";
    phone.position = 1;
    SocialLinkModel page;
    page.type = SocialLinkType::facebook;
    page.url = "https://fb.example/velmora";
    page.icon = "https://cdn.example/fb.png";
    page.position = 2;
    const std::vector<SocialLinkModel> links{phone, page};

    ASSERT_TRUE(LocalRepo::setSocialMediaLinks(links));
    // The links are held at once, before any read.
    EXPECT_EQ(flavor->socialLinks, links);
    reopen();
    EXPECT_EQ(LocalRepo::getSocialMediaLinks(), links);
    const Json stored = Json::parse(store().getString(Keys::socialMediaLinks)->toStdString());
    // Stored as one array in the order given, each link in its own JSON form.
    EXPECT_EQ(stored, Json::array({phone.toJson(), page.toJson()}));

    // An empty list changes neither the held links nor the stored ones.
    EXPECT_FALSE(LocalRepo::setSocialMediaLinks({}));
    EXPECT_EQ(flavor->socialLinks, links);
    EXPECT_EQ(LocalRepo::getSocialMediaLinks(), links);

    // A stored entry of the wrong shape fails the read.
    ASSERT_TRUE(store().setString(Keys::socialMediaLinks, R"([{"type":"PHONE","position":"1"}])"));
    // The position is a text where a number is needed. The flavor still holds the good links, so
    // the throw also shows that this getter reads the store.
    EXPECT_THROW(LocalRepo::getSocialMediaLinks(), JsonReadError);
}

TEST_F(LocalRepoTest, UpdatingTheUserBringsGuestAndTestModesUpToDate) {
    // The test needs at least one tester phone in the settings; without one, first() below would
    // have nothing to return.
    ASSERT_FALSE(AppSettings::current().testerPhones.isEmpty());
    const std::string testerPhone = AppSettings::current().testerPhones.first().toStdString();

    // Without a stored record nothing is written and no mode changes, whatever else is stored.
    LocalRepo::enableGuestMode();
    LocalRepo::updateUserData("Asha", testerPhone, std::nullopt);
    EXPECT_EQ(LocalRepo::getUserData(), std::nullopt);
    // enableGuestMode() only stored the flag. It is updateUserData() that carries it over to the
    // flavor, and with no session record it does not get that far.
    EXPECT_FALSE(flavor->guestMode);
    EXPECT_FALSE(flavor->testMode);

    // The stored guest flag switches guest mode on; a non-tester leaves test mode off.
    LocalRepo::setUserData(session());
    LocalRepo::updateUserData("Asha", "98765", std::nullopt);
    EXPECT_TRUE(flavor->guestMode);
    EXPECT_FALSE(flavor->testMode);

    // The new phone number is a tester's: test mode goes on, from the updated record.
    LocalRepo::updateUserData("Asha", testerPhone, std::nullopt);
    EXPECT_TRUE(flavor->testMode);
    EXPECT_EQ(LocalRepo::getUserMobile(), testerPhone);

    // The checks only ever switch modes on.
    LocalRepo::remove(Keys::guestMode);
    // The guest flag is gone and the phone is no tester's, so modes worked out afresh would both
    // be off.
    LocalRepo::updateUserData("Asha", "98765", std::nullopt);
    EXPECT_TRUE(flavor->guestMode);
    EXPECT_TRUE(flavor->testMode);
}

// All reads run against one empty store, which sets three kinds of default apart: an empty text,
// an empty list and no value at all.
TEST_F(LocalRepoTest, MissingValuesReadAsTheirDefaults) {
    const Read reads[] = {
        {"getUserId", [] { return shown(LocalRepo::getUserId()); }, "\"\""},
        {"getAuth", [] { return shown(LocalRepo::getAuth()); }, "\"\""},
        {"getUserName", [] { return shown(LocalRepo::getUserName()); }, "\"\""},
        {"getUserMobile", [] { return shown(LocalRepo::getUserMobile()); }, "\"\""},
        {"getStoredCD", [] { return shown(LocalRepo::getStoredCD()); }, "\"\""},
        {"getCD", [] { return shown(LocalRepo::getCD()); }, "\"\""},
        {"getLastLoginUserId", [] { return shown(LocalRepo::getLastLoginUserId()); }, "\"\""},
        {"getFirebaseToken", [] { return shown(LocalRepo::getFirebaseToken()); }, "\"\""},
        {"getUserData", [] { return shown(LocalRepo::getUserData()); }, "absent"},
        {"getIncompleteUserData", [] { return shown(LocalRepo::getIncompleteUserData()); }, "absent"},
        {"isGuestUser", [] { return shown(LocalRepo::isGuestUser()); }, "absent"},
        {"isTestpassMandatory", [] { return shown(LocalRepo::isTestpassMandatory()); }, "absent"},
        {"getAllCourses", [] { return shown(LocalRepo::getAllCourses()); }, "list of 0"},
        {"getSocialMediaLinks", [] { return shown(LocalRepo::getSocialMediaLinks()); }, "list of 0"},
        {"getConfiguration", [] { return LocalRepo::getConfiguration() ? "held" : "absent"; }, "absent"},
        {"getAppSettingsData", [] { return shown(LocalRepo::getAppSettingsData()); }, "list of 0"},
        {"getVideoHistory", [] { return shown(LocalRepo::getVideoHistory()); }, "list of 0"},
        {"getRecentlyViewedStocks", [] { return shown(LocalRepo::getRecentlyViewedStocks()); }, "list of 0"},
        {"getBonusEpisodes", [] { return shown(LocalRepo::getBonusEpisodes()); }, "absent"},
        {"getCanPurchaseTestpass", [] { return shown(LocalRepo::getCanPurchaseTestpass()); }, "absent"},
        {"getSlugs", [] { return shown(LocalRepo::getSlugs(Keys::myTestsSlugsList)); }, "absent"},
        {"getNotifications", [] { return shown(LocalRepo::getNotifications()); }, "list of 0"},
        {"getLocalVideoHistory", [] { return shown(LocalRepo::getLocalVideoHistory("c1")); }, "list of 0"},
        {"getVideoWatchHistoryById", [] { return shown(LocalRepo::getVideoWatchHistoryById("c1", "v1")); },
         "false"},
        {"getVideoWatchTime", [] { return shown(LocalRepo::getVideoWatchTime("v1")); }, "absent"},
        {"getAttemptedTests", [] { return shown(LocalRepo::getAttemptedTests()); }, "list of 0"},
        {"getTestOmrModelById", [] { return shown(LocalRepo::getTestOmrModelById("t1")); }, "absent"},
        {"getPollVote", [] { return shown(LocalRepo::getPollVote("p1")); }, "absent"},
        {"getLocalChatMessages", [] { return shown(LocalRepo::getLocalChatMessages("v1")); }, "list of 0"},
        {"getDownloadedStatus", [] { return shown(LocalRepo::getDownloadedStatus()); }, "list of 0"},
        {"getDownloadStatus", [] { return shown(LocalRepo::getDownloadStatus("task")); }, "absent"},
        {"getDiscountModel", [] { return shown(LocalRepo::getDiscountModel("1:5")); }, "absent"},
        {"getTelegramConnectStatusByCourseId",
         [] { return shown(LocalRepo::getTelegramConnectStatusByCourseId("c1")); }, "false"},
    };
    // The read gives a std::string, so the texts are compared and not the pointers.
    for (const Read& r : reads) EXPECT_EQ(r.read(), r.expected) << r.what;
}

// The first member of each row is more than a label: it is the raw key that the loop fills before
// the read.
TEST_F(LocalRepoTest, BlankTextsReadAsMissingWhereTheBlankTestApplies) {
    const Read reads[] = {
        {"USER_DATA", [] { return shown(LocalRepo::getUserData()); }, "absent"},
        {"USER_PROFILE_DATA", [] { return shown(LocalRepo::getStoredUserProfileData()); }, "absent"},
        {"INCOMPLETE_USER_DATA", [] { return shown(LocalRepo::getIncompleteUserData()); }, "absent"},
        {"ALL_COURSES", [] { return shown(LocalRepo::getAllCourses()); }, "list of 0"},
        {"MY_TEST_SERIES", [] { return shown(LocalRepo::getMyTestSeries()); }, "list of 0"},
        {"SOCIAL_MEDIA_LINKS", [] { return shown(LocalRepo::getSocialMediaLinks()); }, "list of 0"},
        {"APP_SETTINGS_JSON_DATA", [] { return shown(LocalRepo::getAppSettingsNavDrawerData()); },
         "list of 0"},
        {"TESTPASS", [] { return shown(LocalRepo::getTestpassData()); }, "absent"},
        {"ATTEMPTED_TESTS", [] { return shown(LocalRepo::getAttemptedTests()); }, "list of 0"},
        {"OMR_RESULT-5", [] { return shown(LocalRepo::getOmrTestSolution("5")); }, "absent"},
        {"PRETEST_DATA_5", [] { return shown(LocalRepo::getPretestData("5")); }, "absent"},
        {"CART", [] { return shown(LocalRepo::getCartData()); }, "absent"},
        {"APPLIED_COUPON-5", [] { return shown(LocalRepo::getAppliedCoupon("5")); }, "absent"},
        // Keys read without the blank test keep their text.
        {"AUTHORIZATION", [] { return shown(LocalRepo::getAuth()); }, "\" \t\n \""},
        {"APP_SETTINGS_JSON", [] { return shown(LocalRepo::getAppSettingsJsonUrl()); }, "\" \t\n \""},
    };
    for (const Read& r : reads) {
        // Space, tab and newline make a text that is blank but not empty, so a getter that tested
        // only for emptiness would try to decode it.
        ASSERT_TRUE(store().setString(r.what, QStringLiteral(" \t\n ")));
        EXPECT_EQ(r.read(), r.expected) << r.what;
    }
}

TEST_F(LocalRepoTest, AStoredTextThatDoesNotDecodeFailsTheRead) {
    ASSERT_TRUE(store().setString(Keys::userData, "{not json"));
    // Text that is not JSON at all throws the JSON library's exception; the cases below parse and
    // fail on their shape.
    EXPECT_THROW(LocalRepo::getUserData(), nlohmann::json::exception);
    // A single object where a list is expected.
    ASSERT_TRUE(store().setString(Keys::allCourses, R"({"id":"1"})"));
    EXPECT_THROW(LocalRepo::getAllCourses(), JsonReadError);
    // A list where an object is expected.
    ASSERT_TRUE(store().setString(Keys::bonusEpisodes, "[1,2]"));
    EXPECT_THROW(LocalRepo::getBonusEpisodes(), JsonReadError);
    // One bad entry fails the whole list; the good first one is not returned alone.
    ASSERT_TRUE(store().setString(Keys::quizUniqueExam, R"([{"exam":"JEE"},{"exam":3}])"));
    EXPECT_THROW(LocalRepo::geQuizUniqueExams(), JsonReadError);
    // The stored values are left as they were.
    EXPECT_EQ(store().getString(Keys::userData), QString("{not json"));
}

// Fills the store with values that a clear treats differently. The session, profile,
// configuration, course and cart data must go, and the downloads stay only on request.
// Notifications are added by the tests themselves, because their presence decides whether the last
// user id is kept.
class ClearDataTest : public LocalRepoTest {
protected:
    void SetUp() override {
        LocalRepoTest::SetUp();
        LocalRepo::setUserData(session());
        LocalRepo::enableGuestMode();
        LocalRepo::setUserProfileData(profile());
        store().setString(Keys::configuration, "{}");
        LocalRepo::setAllCourses({AllCourseData::fromJson(Json{{"id", "1"}})});
        LocalRepo::setSlugs({"pkg-all"}, Keys::myCoursesSlugsList);
        LocalRepo::setVideoWatchTime("v1", 40);
        LocalRepo::updateCart(Json{{"items", Json::array()}});
        LocalRepo::setDownloadedVideos(R"([{"id":"v"}])");
        LocalRepo::setDownloadedPdfs(R"([{"id":"p"}])");
        // One finished and one failed task, since only the finished one outlives a clear that
        // keeps downloads.
        LocalRepo::markDownloadAsComplete("task-ok");
        LocalRepo::markDownloadAsFailed("task-failed");
    }
    void addThreeNotifications() {
        LocalRepo::addNotification(notification("1", "A", "a"));
        LocalRepo::addNotification(notification("2", "B", "b"));
        LocalRepo::addNotification(notification("3", "C", "c"));
    }
};

TEST_F(ClearDataTest, KeepsNotificationsUnchangedAndDownloadsWhenAsked) {
    addThreeNotifications();
    // Taken as raw texts, so that a changed received time inside an entry would show.
    const QStringList notificationsBefore = *store().getStringList(Keys::pushNotifications);

    LocalRepo::clearData(false);
    reopen();

    // The complete list of what may remain, in the sorted order of the key texts. The last user id
    // was not set by the fixture directly; it comes from the session's 501.
    EXPECT_EQ(storedKeys(),
              (QStringList{Keys::downloadStatus, Keys::downloadTask("task-ok").c_str(), Keys::lastLoginUserId,
                           Keys::downloadPdfList, Keys::downloadVideoList, Keys::pushNotifications,
                           Keys::unseenNotificationsCount}));
    // Written back as they were: no new received times, no higher counter.
    EXPECT_EQ(store().getStringList(Keys::pushNotifications), notificationsBefore);
    EXPECT_EQ(store().getInt(Keys::unseenNotificationsCount), 3);
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "501");
    EXPECT_EQ(LocalRepo::getDownloadedVideos(), R"([{"id":"v"}])");
    EXPECT_EQ(LocalRepo::getDownloadedPdfs(), R"([{"id":"p"}])");
    EXPECT_EQ(LocalRepo::getDownloadedStatus(), std::vector<std::string>{"task-ok"});
    EXPECT_EQ(LocalRepo::getDownloadStatus("task-ok"), true);
    // The failed task's record is dropped even though downloads were to be kept.
    EXPECT_EQ(LocalRepo::getDownloadStatus("task-failed"), std::nullopt);
    EXPECT_EQ(LocalRepo::getAuth(), "");
    EXPECT_EQ(LocalRepo::isGuestUser(), std::nullopt);
}

TEST_F(ClearDataTest, RemovesDownloadsWhenAskedAndTheUserIdWithoutNotifications) {
    addThreeNotifications();
    LocalRepo::clearData(true);
    // Three notifications remain, so the last user id stays with them, while every download key is
    // gone.
    EXPECT_EQ(storedKeys(),
              (QStringList{Keys::lastLoginUserId, Keys::pushNotifications, Keys::unseenNotificationsCount}));
    EXPECT_EQ(LocalRepo::getNotifications().size(), 3u);

    LocalRepo::clearNotification();
    // The session is put back so that there is a user id which this clear could have kept.
    LocalRepo::setUserData(session());
    LocalRepo::clearData(true);
    // With no notifications left nothing remains, not even the unseen counter. On failure the
    // message lists the keys that stayed.
    EXPECT_TRUE(storedKeys().isEmpty()) << storedKeys().join(",").toStdString();
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "");
}

TEST_F(LocalRepoTest, NotificationsAreStampedDeduplicatedAndCapped) {
    // Together with the clock read after the call this brackets the received time, so no exact
    // value is needed.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    LocalRepo::addNotification(notification("n1", "Title", "Body"));
    const auto stored = LocalRepo::getNotifications();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0].receivedAt.has_value());
    EXPECT_GE(*stored[0].receivedAt, before);
    EXPECT_LE(*stored[0].receivedAt, QDateTime::currentMSecsSinceEpoch());

    struct Case {
        const char* what;
        PushNotification added;
        std::size_t count;
    };
    // The url is not part of what makes two notifications the same.
    PushNotification otherUrl = notification("n1", "Title", "Body");
    otherUrl.url = "https://elsewhere";
    PushNotification noId = notification("n1", "Title", "Body");
    noId.notificationId.reset();
    // The cases build on each other and must keep this order: the count runs 1, 2, 3, 4 and stays
    // at 4. A missing id differs from n1 but equals another missing id.
    const Case cases[] = {
        {"same id, title and body, another url", otherUrl, 1},
        {"same id, another body", notification("n1", "Title", "Other body"), 2},
        {"same id, another title", notification("n1", "Other", "Body"), 3},
        {"no id where the stored one has one", noId, 4},
        {"no id again", noId, 4},
    };
    for (const Case& c : cases) {
        LocalRepo::addNotification(c.added);
        EXPECT_EQ(LocalRepo::getNotifications().size(), c.count) << c.what;
        // The counter goes up only when an entry is really added, so in this loop it equals the
        // list's size.
        EXPECT_EQ(store().getInt(Keys::unseenNotificationsCount), static_cast<qint64>(c.count)) << c.what;
    }

    LocalRepo::clearNotification();
    // Clearing empties the list and leaves the counter at its 4.
    EXPECT_EQ(store().getInt(Keys::unseenNotificationsCount), 4);
    // These fill the list to its limit of 100 with the ids 0 to 99. The one added after them
    // pushes out the oldest, 0, so the list then begins with 1.
    for (int i = 0; i < 100; ++i)
        LocalRepo::addNotification(notification(std::to_string(i).c_str(), "T", "B"));
    LocalRepo::addNotification(notification("newest", "T", "B"));
    const auto capped = LocalRepo::getNotifications();
    ASSERT_EQ(capped.size(), 100u);
    EXPECT_EQ(capped.front().notificationId, "1");
    EXPECT_EQ(capped.back().notificationId, "newest");
    // 4 from before the clear, 100 from the loop and 1 more: the counter is neither capped nor
    // reduced when an old entry drops out.
    EXPECT_EQ(store().getInt(Keys::unseenNotificationsCount), 105);

    LocalRepo::markAllNotificationsAsRead();
    for (const auto& n : LocalRepo::getNotifications()) EXPECT_TRUE(n.isRead);
    // Marking entries as read does not reset the counter.
    EXPECT_EQ(store().getInt(Keys::unseenNotificationsCount), 105);
}

TEST_F(LocalRepoTest, ACorruptNotificationEntryIsSkippedAndKeptOutOfTheWay) {
    LocalRepo::setUserData(session());
    // Cut off in the middle of a value, so it does not parse.
    const QString corrupt = QStringLiteral("{\"itemtype\": oops");
    const QString good1 = QString::fromStdString(notification("1", "A", "a").toJson());
    const QString good2 = QString::fromStdString(notification("2", "B", "b").toJson());
    ASSERT_TRUE(store().setStringList(Keys::pushNotifications, {good1, corrupt, good2}));

    EXPECT_EQ(LocalRepo::getNotifications().size(), 2u);

    LocalRepo::markAllNotificationsAsRead();
    const QStringList marked = *store().getStringList(Keys::pushNotifications);
    // The entries are rewritten in place: the corrupt one keeps its position and its text while
    // both neighbours are marked.
    ASSERT_EQ(marked.size(), 3);
    EXPECT_EQ(marked[1], corrupt);
    EXPECT_TRUE(PushNotification::fromJson(marked[0].toStdString()).isRead);
    EXPECT_TRUE(PushNotification::fromJson(marked[2].toStdString()).isRead);

    LocalRepo::addNotification(notification("2", "B", "b"));  // a duplicate behind the corrupt entry
    // The search for a duplicate must pass over the corrupt entry to find number 2 behind it.
    EXPECT_EQ(store().getStringList(Keys::pushNotifications)->size(), 3);
    LocalRepo::addNotification(notification("3", "C", "c"));
    EXPECT_EQ(store().getStringList(Keys::pushNotifications)->size(), 4);

    // The clear is not stopped by it: the session goes, the readable notifications stay.
    LocalRepo::clearData(true);
    EXPECT_EQ(LocalRepo::getAuth(), "");
    EXPECT_EQ(LocalRepo::getUserData(), std::nullopt);
    // Four entries were stored, one of them corrupt; a clear writes back only those it can read,
    // which leaves three.
    EXPECT_EQ(store().getStringList(Keys::pushNotifications)->size(), 3);
    EXPECT_FALSE(store().getStringList(Keys::pushNotifications)->contains(corrupt));
    EXPECT_EQ(LocalRepo::getLastLoginUserId(), "501");
}

// The expected texts are spelled out because they are the stored form: a changed prefix or
// separator would leave values already stored out of reach. Note that some kinds use a hyphen and
// others an underscore.
TEST_F(LocalRepoTest, PerItemKeysHaveOnePrefixPerKind) {
    const std::pair<std::string, const char*> forms[] = {
        {Keys::courseVideoHistory("42"), "Video_History_42"},
        {Keys::videoWatchTime("42"), "VIDEO_WATCH_TIME_42"},
        {Keys::subjectiveTestHistory("42"), "Subjective_Test_History_42"},
        {Keys::omrResult("42"), "OMR_RESULT-42"},
        {Keys::pretestData("42"), "PRETEST_DATA_42"},
        {Keys::poll("42"), "Poll_42"},
        {Keys::localChatMessages("42"), "LOCAL_CHAT_MESSAGES_42"},
        {Keys::handRaise("42"), "HAND_RAISE_42"},
        {Keys::downloadTask("42"), "DOWNLOAD_TASK_42"},
        {Keys::appliedCoupon("42"), "APPLIED_COUPON-42"},
        {Keys::telegramConnect("42"), "TELEGRAM_CONNECT-42"},
    };
    for (const auto& [key, expected] : forms) EXPECT_EQ(key, expected);

    // One id used by three kinds, and an id equal to a named key, do not disturb each other.
    LocalRepo::setUserData(session());
    LocalRepo::setVideoWatchTime("42", 90);
    LocalRepo::setLiveClassHandRaiseKey("42", "-Nx1");
    LocalRepo::markDownloadAsComplete("42");
    // These two ids are the texts of named keys. If an id were used without its prefix, the user
    // id and the token checked below would be overwritten.
    LocalRepo::markDownloadAsFailed("USER_ID");
    LocalRepo::setVideoWatchTime("AUTHORIZATION", 5);
    EXPECT_EQ(LocalRepo::getVideoWatchTime("42"), 90);
    EXPECT_EQ(store().getString(Keys::handRaise("42").c_str()), QString("-Nx1"));
    EXPECT_EQ(LocalRepo::getDownloadStatus("42"), true);
    EXPECT_EQ(LocalRepo::getUserId(), "501");
    EXPECT_EQ(LocalRepo::getAuth(), "tok-abc");
}

TEST_F(LocalRepoTest, PerItemListsKeepOneEntryPerItem) {
    LocalRepo::addAttemptedTest(Json{{"id", "t1"}, {"v", 1}});
    LocalRepo::addAttemptedTest(Json{{"id", "t2"}});
    // The same id again replaces the old entry and moves it to the end, so t2 comes first and t1
    // follows with v 2.
    LocalRepo::addAttemptedTest(Json{{"id", "t1"}, {"v", 2}});
    EXPECT_EQ(Json(LocalRepo::getAttemptedTests()), Json::parse(R"([{"id":"t2"},{"id":"t1","v":2}])"));

    LocalRepo::markSubjectiveTestAttempted("c1", "s1");
    LocalRepo::markSubjectiveTestAttempted("c1", "s1");
    EXPECT_EQ(LocalRepo::getAttemptedSubjectiveTests("c1"), std::vector<std::string>{"s1"});

    // An update for an id that is not stored yet adds the record.
    LocalRepo::updateTestOmrModelById(Json{{"id", "o1"}, {"answers", 1}});
    EXPECT_EQ(LocalRepo::getTestOMRModelsList().size(), 1u);
    // Saving replaces the whole list, so o1 is gone. Of two records with the same id the first is
    // kept, and n is 1.
    LocalRepo::saveTestOMRModelsList({Json{{"id", "o2"}, {"n", 1}}, Json{{"id", "o2"}, {"n", 2}}});
    EXPECT_EQ(LocalRepo::getTestOmrModelById("o2")->at("n"), 1);
    LocalRepo::updateTestOmrModelById(Json{{"id", "o2"}, {"n", 3}});
    EXPECT_EQ(Json(LocalRepo::getTestOMRModelsList()), Json::parse(R"([{"id":"o2","n":3}])"));

    // Neither video was marked before, so both become completed.
    LocalRepo::toggleVideoCompletion("c1", {"v1", "v2"});
    EXPECT_TRUE(LocalRepo::getVideoWatchHistoryById("c1", "v2"));
    EXPECT_FALSE(LocalRepo::getVideoWatchHistoryById("c1", "v3"));

    LocalRepo::markDownloadAsComplete("d1");
    LocalRepo::markDownloadAsComplete("d1");
    LocalRepo::markDownloadAsFailed("d1");
    // A later failure turns the task's status to false but does not take it off the list of
    // finished downloads, where marking it twice left one entry.
    EXPECT_EQ(LocalRepo::getDownloadedStatus(), std::vector<std::string>{"d1"});
    EXPECT_EQ(LocalRepo::getDownloadStatus("d1"), false);

    // Clearing a vote that was never recorded must do no harm.
    LocalRepo::clearPollVote("p1");
    LocalRepo::recordPollVote(Json{{"question", "?"}, {"vote", "b"}}, "p1");
    EXPECT_EQ(LocalRepo::getPollVote("p1")->at("vote"), "b");
    LocalRepo::clearPollVote("p1");
    EXPECT_EQ(LocalRepo::getPollVote("p1"), std::nullopt);
}

// The OMR countdown stores the running attempt every second: that writes the attempt's own
// record, not every attempt ever stored, and a second that changes nothing writes nothing.
TEST_F(LocalRepoTest, AnOmrSecondWritesOnlyTheRunningAttempt) {
    // Thirty attempts of 8,000 answer characters each make one full copy at least 240,000 bytes,
    // far more than a single record written five times.
    std::vector<Json> attempts;
    const std::string answers(8000, 'A');
    for (int n = 0; n < 30; ++n)
        attempts.push_back(
            Json{{"id", "o" + std::to_string(n)}, {"answers", answers}, {"timeRemaining", "1800"}});
    LocalRepo::saveTestOMRModelsList(attempts);
    // SQLite appends commits to this write-ahead log next to the database, so its growth shows how
    // much was written. This relies on the log not being reused from its start during the test.
    const QString wal = path() + u"-wal"_qs;
    const qint64 before = QFileInfo(wal).size();
    Json running = attempts.back();
    for (int second = 1; second <= 5; ++second) {
        running["timeRemaining"] = std::to_string(1800 - second);
        LocalRepo::updateTestOmrModelById(running);
    }
    // A new QFileInfo is made for each measurement, because an existing one may return a cached
    // size.
    const qint64 written = QFileInfo(wal).size() - before;
    // Guards the upper bound below: with nothing written at all, that bound would hold too.
    EXPECT_GT(written, 0);
    EXPECT_LT(written, qint64(answers.size() * attempts.size()))
        << "five seconds wrote less than one copy of every attempt";

    const qint64 settled = QFileInfo(wal).size();
    // Still the record of the fifth second, so nothing in it differs from what is stored.
    LocalRepo::updateTestOmrModelById(running);
    EXPECT_EQ(QFileInfo(wal).size(), settled) << "an unchanged record is not written again";

    reopen();
    // 1800 less the five seconds.
    EXPECT_EQ(LocalRepo::getTestOmrModelById("o29")->at("timeRemaining"), "1795");
    EXPECT_EQ(LocalRepo::getTestOMRModelsList().size(), 30u);
}

// A list an earlier build stored whole is split into one record per attempt at the first read.
TEST_F(LocalRepoTest, AnOmrListStoredWholeIsSplitAtTheFirstRead) {
    // The whole list under one key, one JSON text an entry, with the id a in it twice.
    store().setStringList(QString::fromUtf8(Keys::omrTestData),
                          {uR"({"id":"a","n":1})"_qs, uR"({"id":"b","n":2})"_qs, uR"({"id":"a","n":3})"_qs});
    // This read sets off the split, although it asks for one attempt only.
    EXPECT_EQ(LocalRepo::getTestOmrModelById("b")->at("n"), 2);
    // The first of the two records for a wins, and the order of the list is kept.
    EXPECT_EQ(Json(LocalRepo::getTestOMRModelsList()), Json::parse(R"([{"id":"a","n":1},{"id":"b","n":2}])"));
    // The old key must go, or the list would be there to split again at a later read.
    EXPECT_FALSE(store().contains(QString::fromUtf8(Keys::omrTestData)));
    EXPECT_EQ(store().getString(u"OMR_TEST_RECORD-a"_qs), uR"({"id":"a","n":1})"_qs)
        << "one record an attempt";
}

TEST_F(LocalRepoTest, LocalChatMessagesAreTrimmedToTheNewestHundred) {
    // Both ends are included, so 1 to 150 gives 150 messages.
    const auto messages = [](int from, int to) {
        std::vector<Json> list;
        for (int i = from; i <= to; ++i) list.push_back(Json{{"message", i}});
        return list;
    };
    LocalRepo::saveLocalChatMessages("v1", messages(1, 150));
    LocalRepo::trimLocalChatMessages("v1");
    // The newest are at the end: of 150 the first 50 go and 51 to 150 remain.
    EXPECT_EQ(LocalRepo::getLocalChatMessages("v1"), messages(51, 150));

    LocalRepo::saveLocalChatMessages("v2", messages(1, 100));
    const QString before = *store().getString(Keys::localChatMessages("v2").c_str());
    LocalRepo::trimLocalChatMessages("v2");
    // Exactly 100 is within the limit, so the stored text is left as it is.
    EXPECT_EQ(store().getString(Keys::localChatMessages("v2").c_str()), before);

    ASSERT_TRUE(store().setString(Keys::localChatMessages("v3").c_str(), "not json"));
    // Undecodable chat text reads as an empty list here, unlike the session and course records,
    // whose reads throw.
    EXPECT_TRUE(LocalRepo::getLocalChatMessages("v3").empty());
    // Nothing is compared after this call; it only has to return without throwing.
    LocalRepo::trimLocalChatMessages("v3");
}

TEST_F(LocalRepoTest, AppSettingsListsAreReadFromTheStoredDocument) {
    LocalRepo::setAppSettingsJsonData(R"({"tiles":[{"id":"t1"},{"id":"t2"}]})");
    EXPECT_EQ(LocalRepo::getAppSettingsData().size(), 2u);
    // The document has no nav_drawer member, which reads as an empty list.
    EXPECT_TRUE(LocalRepo::getAppSettingsNavDrawerData().empty());
    // The two lists are read independently: tiles of the wrong type read as empty, while the
    // drawer in the same document still gives its entry.
    LocalRepo::setAppSettingsJsonData(
        R"({"tiles":"none","nav_drawer":[{"position":1,"title":"Home","type":"HOME","url":""}]})");
    EXPECT_TRUE(LocalRepo::getAppSettingsData().empty());
    EXPECT_EQ(LocalRepo::getAppSettingsNavDrawerData().size(), 1u);
    // The document itself is a list here, so it has no members to look up.
    LocalRepo::setAppSettingsJsonData("[]");
    EXPECT_TRUE(LocalRepo::getAppSettingsData().empty());

    LocalRepo::setQuizUniqueExam({Json{{"exam", "JEE"}, {"id", 4}}, Json{{"exam", "NEET"}}});
    // Only the exam member is kept; the id 4 does not come back.
    EXPECT_EQ(Json(LocalRepo::geQuizUniqueExams()), Json::parse(R"([{"exam":"JEE"},{"exam":"NEET"}])"));
}

}  // namespace
}  // namespace app
