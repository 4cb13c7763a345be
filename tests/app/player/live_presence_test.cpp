#include <gtest/gtest.h>

#include "app/core/common_start.h"
#include "app/firebase/firebase_helper.h"
#include "app/firebase/cloud_services.h"
#include "app/flavors/flavor_config.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/realtime_database.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using shell_test::ShellTest;
using testing_support::AppTestEnvironment;

nlohmann::json presence(const char* path) {
    return AppTestEnvironment::cloudStore()->read(platform::DatabasePath::parse(QString::fromUtf8(path)));
}

TEST(LivePresence, WrittenWithItsRemovalAtDisconnectAndCleanedAfterACrash) {
    FirebaseHelper helper;
    EXPECT_THROW(testing_support::await(helper.addLiveUser("c1")), std::runtime_error) << "no signed-in user";
    shell_test::storeSignedInUser();
    testing_support::await(helper.addLiveUser(""));
    EXPECT_TRUE(presence("LiveViewData").is_null()) << "an empty class key writes nothing";

    testing_support::await(helper.addLiveUser("c1"));
    EXPECT_EQ(presence("LiveViewData/c1/42"), true);
    // A clean end of the connection applies the removal registered with the write.
    testing_support::await(CloudServices::instance().database().goOffline());
    EXPECT_TRUE(presence("LiveViewData/c1/42").is_null());

    // A run that crashed in class: the next start removes what its note names.
    AppTestEnvironment::cloudStore()->set(platform::DatabasePath::parse(u"LiveViewData/c2/42"_qs), true);
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote),
                                                 {FirebaseHelper::presencePath("c2", "42")});
    testing_support::await(FirebaseHelper::removeStalePresence());
    EXPECT_TRUE(presence("LiveViewData/c2/42").is_null());
    EXPECT_TRUE(LocalRepo::sharedPreferences()
                    .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
                    ->isEmpty());
}

// The start puts the clean-up after its first frame: the note lives in the preferences, whose
// database the first frame does not need.
TEST_F(ShellTest, TheStartRemovesAStalePresenceOnceItsFirstFrameIsDrawn) {
    storeUser();
    AppTestEnvironment::cloudStore()->set(platform::DatabasePath::parse(u"LiveViewData/c4/42"_qs), true);
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote),
                                                 {FirebaseHelper::presencePath("c4", "42")});
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(presence("LiveViewData/c4/42"), true) << "nothing is removed before the first frame";
    root->resize(390, 844);
    root->show();
    EXPECT_TRUE(testing_support::waitUntil([] { return presence("LiveViewData/c4/42").is_null(); }));
}

// A class of a linked institute marks the student in that institute's database; after a crash
// there, the next start (back on the own database) removes it where it was written.
TEST(LivePresence, AStalePresenceInALinkedInstitutesDatabaseIsRemovedThere) {
    shell_test::storeSignedInUser();
    const QString linkedRoot = u"https://linked-institute.example/"_qs;
    auto linkedStore = std::make_shared<platform::MemoryStore>();
    CloudServices::instance().setDatabase(QUrl(linkedRoot),
                                          std::make_unique<platform::InMemoryDatabase>(linkedStore));
    const auto linked = [&](const char* path) {
        return linkedStore->read(platform::DatabasePath::parse(QString::fromUtf8(path)));
    };
    FlavorConfig::instance().temporaryFirebaseUrl = linkedRoot;
    testing_support::await(FirebaseHelper().addLiveUser("c6"));
    EXPECT_EQ(linked("LiveViewData/c6/42"), true);
    EXPECT_TRUE(presence("LiveViewData/c6/42").is_null()) << "not in the own database";

    // The run ends without leaving the class; the next one starts on the own database.
    FlavorConfig::instance().temporaryFirebaseUrl.clear();
    AppTestEnvironment::cloudStore()->set(platform::DatabasePath::parse(u"LiveViewData/c7/42"_qs), true);
    QStringList notes = LocalRepo::sharedPreferences()
                            .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
                            .value();
    notes << FirebaseHelper::presencePath("c7", "42");  // a note of an earlier build: the own database
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote), notes);
    testing_support::await(FirebaseHelper::removeStalePresence());
    EXPECT_TRUE(linked("LiveViewData/c6/42").is_null());
    EXPECT_TRUE(presence("LiveViewData/c7/42").is_null());
    EXPECT_TRUE(LocalRepo::sharedPreferences()
                    .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
                    ->isEmpty());
}

TEST(LivePresence, LeavingRemovesTheNodeAndItsNote) {
    shell_test::storeSignedInUser();
    FirebaseHelper helper;
    testing_support::await(helper.addLiveUser("c3"));
    EXPECT_EQ(LocalRepo::sharedPreferences().getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote)),
              QStringList{u"LiveViewData/c3/42"_qs});
    testing_support::await(helper.removeLiveUser("c3"));
    EXPECT_TRUE(presence("LiveViewData/c3/42").is_null());
    EXPECT_TRUE(LocalRepo::sharedPreferences()
                    .getStringList(QString::fromUtf8(FirebaseHelper::kPresenceNote))
                    ->isEmpty());
}

}  // namespace
}  // namespace app
