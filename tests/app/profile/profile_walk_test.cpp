/*
 * Starts the whole program with a stored session and walks from home through the settings to the
 * profile form, saves a new name and ends on home again. The fixture prepares the sandbox server,
 * the link hand-off and the session, which must be in place before Quilo is built. The test then
 * checks three results of the save: the route stack, the single update request and the stored
 * name. A picture is taken at three stops on the way.
 */
#include <QDir>
#include <QFileInfo>

#include "app/core/link_hand_off.h"
#include "app/core/quilo.h"
#include "app/core/startup_steps.h"
#include "app/core/universal_link_service.h"
#include "app/helpers/page_route.h"
#include "app/screens/home.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/settings/setting.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "tests/app/support/sign_in_screens_fixture.h"

using namespace app;
using namespace std::chrono_literals;
using Screens = signin_screens_test::SignInScreensTest;

namespace profile_test {
namespace {

// The program as it starts, signed in, against the sandbox with its fixtures.
class ProfileWalkTest : public signin_test::SignInTest {
public:
    // The base set-up comes first, and the sandbox data is loaded on top of it. The stored session
    // is what lets the program reach home without a sign-in step.
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        UniversalLinkService::instance().setHandOff(&handOff);
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
    }
    // The link service is a singleton and outlives this fixture, so it must let go of the pointer
    // to handOff before that member is destroyed.
    void TearDown() override {
        UniversalLinkService::instance().setHandOff(nullptr);
        SignInTest::TearDown();
    }
    // Returns null when the screen has not come up in ten seconds, so callers assert on the
    // result. The cast is repeated after the pause because the top route may have changed
    // meanwhile.
    template <typename Screen>
    Screen* waitForTop(const Quilo& root) {
        testing_support::waitUntil(
            [&] { return qobject_cast<Screen*>(root.navigator()->topRoute()) != nullptr; }, 10s);
        testing_support::spin(400ms);
        return qobject_cast<Screen*>(root.navigator()->topRoute());
    }
    QString shoot(QWidget& root, const QString& name) {
        const QString path =
            QDir(testing_support::artefactDir(u"profile_walk"_qs)).filePath(name + u".png"_qs);
        root.grab().save(path);
        return path;
    }

    // The process id in the name keeps two test runs on one machine from sharing a hand-off.
    LinkHandOff handOff{u"velmora-profile-walk-"_qs + QString::number(QCoreApplication::applicationPid())};
};

TEST_F(ProfileWalkTest, FromSettingsThroughUpdateProfileWithANewNameToHome) {
    // The network helper belongs to the fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete an object it does not own.
    auto operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
    StartupSteps steps = standardStartupSteps(operations);
    steps.splashDuration = 50ms;
    Quilo root(operations, steps);
    root.resize(420, 860);
    root.show();
    QStringList shots;

    auto* home = waitForTop<Home>(root);
    ASSERT_NE(home, nullptr);
    moveTo(
        home, [] { return new Setting; }, u"Setting"_qs);
    auto* setting = waitForTop<Setting>(root);
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return setting->updateProfileButton() != nullptr; }, 10s));
    shots << shoot(root, u"01_settings"_qs);
    Screens::click(setting->updateProfileButton());

    auto* profile = waitForTop<UpdateProfile>(root);
    ASSERT_NE(profile, nullptr);
    // The session was stored with the name "Asha", so the longer name shows that the form is
    // filled from the loaded profile.
    EXPECT_EQ(profile->nameField()->field()->text(), u"Asha Verma"_qs);
    Screens::retype(profile->nameField()->field()->lineEdit(), u"Asha V. Rao"_qs);
    shots << shoot(root, u"02_update_profile"_qs);
    Screens::click(profile->saveButton());

    ASSERT_NE(waitForTop<Home>(root), nullptr);
    shots << shoot(root, u"03_home"_qs);
    // The profile form is gone and a second home lies over the settings, while the home of the
    // start stays at the bottom.
    EXPECT_EQ(root.navigator()->routeNames(), (QStringList{u"Home"_qs, u"Setting"_qs, u"Home"_qs}));
    std::vector<sandbox::RecordedRequest> updates;
    for (const auto& request : server.requests())
        if (request.routePath() == "post/update_profilev3") updates.push_back(request);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].param("name"), std::optional<std::string>("Asha V. Rao"));
    EXPECT_EQ(updates[0].param("phone"), std::optional<std::string>("9876543210"));
    EXPECT_EQ(LocalRepo::getUserData()->name, "Asha V. Rao");
    // Covers the saving too, whose result shoot() does not check: QFileInfo gives size 0 for a
    // file that does not exist.
    for (const QString& shot : shots) EXPECT_GT(QFileInfo(shot).size(), 0) << shot.toStdString();
}

}  // namespace
}  // namespace profile_test
