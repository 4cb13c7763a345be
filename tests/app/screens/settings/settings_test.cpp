/*
 * Opens the settings screen against a sandbox server and checks its profile fields, its buttons,
 * its dialogs and the routes left afterwards. The fixture stores a session for user 501 and serves
 * that user's profile; openSettings() then puts the screen over a placeholder home and waits until
 * either the profile or the error view is up. Tests that vary the configuration, the mode or the
 * server's answer do so before that call, since the screen takes them in while it opens. Dialogs
 * are routes of the same navigator, so the helpers look for their buttons and texts in the top
 * route.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/models/user_profile.h"
#include "app/screens/settings/setting.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/load_failure_view.h"
#include "tests/app/support/home_fixture.h"
#include "platform/ui/snack_bar_host.h"
#include "tools/sandbox/sandbox_response.h"

using namespace std::chrono_literals;
using app::FlavorConfig;
using app::LocalRepo;
using app::Setting;
using testing_support::spin;
using testing_support::waitUntil;

namespace home_test {
namespace {

class SettingTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The application version belongs to the whole process, so the old value is kept here and
        // put back in TearDown; otherwise later tests would run as 2.3.1.
        m_savedVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(u"2.3.1"_qs);
        // Together with the version above this gives the label text "v2.3.1 (45)".
        qApp->setProperty("buildNumber", 45);
        storeSession("501");
        app::UserProfile profile;
        profile.id = "501";
        profile.name = "Asha Rao";
        profile.phone = "9876543210";
        profile.email = "asha@mail.in";
        profile.district = "Pune";
        // The profile travels as the single element of an array. Its id matches the stored
        // session, and its name, phone and email are the values the read-only fields must show.
        server.addRoute("GET", "get/get_user_dt",
                        sandbox::SandboxResponse::envelope(200, "ok", Json::array({profile.toJson()})));
        server.addRoute("POST", "post/disableUserAccount",
                        sandbox::SandboxResponse::envelope(200, "ok", nullptr));
    }
    // Setting an invalid QVariant removes the dynamic property altogether instead of leaving an
    // empty one. The base fixture is torn down last, after the process-wide values are back.
    void TearDown() override {
        qApp->setProperty("buildNumber", QVariant());
        QCoreApplication::setApplicationVersion(m_savedVersion);
        HomeTest::TearDown();
    }

    // The settings screen over home, once its profile view is up.
    Setting* openSettings() {
        (void)nav.replaceAll(new QLabel(u"home"_qs), u"Home"_qs);
        auto* setting = new Setting;
        (void)nav.push(setting, u"Setting"_qs);
        // Either outcome ends the wait, so tests that expect a failure do not sit out the timeout.
        // A timeout is recorded but does not stop the test, and the screen is still returned, so
        // nameField() can be null for the caller.
        EXPECT_TRUE(waitUntil([&] {
            return setting->nameField() || setting->currentView()->objectName() == u"settingsError"_qs;
        }));
        return setting;
    }
    // Searches the top route by object name, so a dialog must already be on top. The result is
    // null when there is no route or no such button; callers assert on it before clicking.
    QPushButton* dialogButton(const QString& name) {
        return nav.topRoute() ? nav.topRoute()->findChild<QPushButton*>(name) : nullptr;
    }
    // The argument is the label's object name. A missing label gives an empty string, so the
    // comparison in the test fails without a null pointer being followed.
    QString dialogText(const QString& part) {
        auto* label = nav.topRoute() ? nav.topRoute()->findChild<QLabel*>(part) : nullptr;
        return label ? label->text() : QString();
    }

private:
    QString m_savedVersion;
};

TEST_F(SettingTest, ShowsTheProfileReadOnlyWithTheVersionAndFetchesItOncePerOpening) {
    Setting* setting = openSettings();
    ASSERT_NE(setting->nameField(), nullptr);
    const std::pair<app::LabelWithInput*, const char*> fields[] = {{setting->nameField(), "Asha Rao"},
                                                                   {setting->phoneField(), "9876543210"},
                                                                   {setting->emailField(), "asha@mail.in"}};
    for (const auto& [field, value] : fields) {
        EXPECT_EQ(field->field()->text(), QString::fromLatin1(value));
        // The outer field stays a normal widget; being read-only shows in its inner line edit
        // being disabled.
        EXPECT_FALSE(field->field()->lineEdit()->isEnabled()) << value;
    }
    EXPECT_EQ(setting->nameField()->label()->text(), u"Name"_qs);
    // The two trailing spaces are part of the label's text and count in the comparison.
    EXPECT_EQ(setting->versionLabel()->text(), u"v2.3.1 (45)  "_qs);
    EXPECT_EQ(requestsTo("get/get_user_dt"), 1u);
    // Looks at the last request recorded, so the profile fetch has to be the latest one at this
    // point. The id comes from the stored session.
    EXPECT_EQ(server.requests().back().queryValue("userid"), std::optional<std::string>("501"));

    // Resizing and repainting never ask again.
    for (int width : {500, 800, 390}) {
        // Three different widths force a new layout, and the short spin lets queued events run, so
        // a fetch started by resizing or painting would be in the count below.
        nav.resize(width, 844);
        setting->repaint();
        spin(20ms);
    }
    EXPECT_EQ(requestsTo("get/get_user_dt"), 1u);
}

TEST_F(SettingTest, UpdateProfileButtonFollowsTheStoredConfiguration) {
    // With stored false nothing is written and hide is ignored; with stored true an empty hide
    // stands for a configuration without that key.
    struct Case {
        const char* what;
        bool stored;
        std::optional<std::string> hide;
        bool shown;
    };
    // Only the text "1" hides the button once a configuration exists: "0", "yes" and an absent key
    // show it. Having no configuration at all hides it too.
    const Case cases[] = {{"no configuration", false, std::nullopt, false},
                          {"hidden", true, "1", false},
                          {"shown", true, "0", true},
                          {"key absent", true, std::nullopt, true},
                          {"other text", true, "yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRepo::remove(app::LocalRepoKeys::configuration);
        // The configuration lives both in the store and in this singleton. Both are emptied, or
        // the case before would decide the outcome of this one.
        FlavorConfig::instance().remoteAppConfig = nullptr;
        if (c.stored) storeConfiguration(std::nullopt, std::nullopt, c.hide);
        Setting* setting = openSettings();
        EXPECT_EQ(setting->updateProfileButton() != nullptr, c.shown);
    }
}

TEST_F(SettingTest, AccountActionIsWordedByMode) {
    struct Case {
        bool review;
        const char* action;
        const char* text;
    };
    const Case cases[] = {{false, "Disable Account", "Are you sure you want to disable your account?"},
                          {true, "Delete Account", "Are you sure you want to delete your account?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Set before the screen opens, because the label on the screen is checked as well as the
        // dialog.
        FlavorConfig::instance().testMode = c.review;
        Setting* setting = openSettings();
        EXPECT_EQ(setting->accountActionLabel()->text(), QString::fromLatin1(c.action));
        setting->openAccountDialog();
        // Gives the dialog time to become the top route, which is where dialogText() looks.
        spin(20ms);
        EXPECT_EQ(dialogText(u"dialogTitle"_qs), QString::fromLatin1(c.action));
        EXPECT_EQ(dialogText(u"dialogText"_qs), QString::fromLatin1(c.text));
        // "Cancel" closes the dialog and nothing else.
        ASSERT_NE(dialogButton(u"Cancel"_qs), nullptr);
        dialogButton(u"Cancel"_qs)->click();
        spin(20ms);
        EXPECT_EQ(nav.topRoute(), setting);
    }
}

TEST_F(SettingTest, AFailedFetchShowsTheFailureViewWithItsSentence) {
    struct Case {
        const char* what;
        bool signedIn;
        int status;
    };
    // The signed-in case has to come first: clearing the preferences below is not undone inside
    // the loop.
    const Case cases[] = {{"server fault", true, 500}, {"no session", false, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Uses the same method and path as the route from SetUp; the test relies on this answer
        // being the one served from now on.
        server.addRoute("GET", "get/get_user_dt",
                        sandbox::SandboxResponse::envelope(c.status, "down", nullptr));
        if (!c.signedIn) LocalRepo::sharedPreferences().clear();
        Setting* setting = openSettings();
        ASSERT_EQ(setting->currentView()->objectName(), u"settingsError"_qs);
        auto* failure = qobject_cast<app::LoadFailureView*>(setting->currentView());
        ASSERT_TRUE(failure);
        // Never the server's "down" nor the missing session's own text.
        EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);
        EXPECT_EQ(setting->nameField(), nullptr);
    }
}

// "OK" logs out at once: the welcome screen alone, the store clear.
TEST_F(SettingTest, LogoutDialogOkReturnsToTheWelcomeScreen) {
    Setting* setting = openSettings();
    qobject_cast<QPushButton*>(setting->logoutButton())->click();
    spin(20ms);
    EXPECT_EQ(dialogText(u"dialogTitle"_qs), u"Confirm logout"_qs);
    EXPECT_EQ(dialogText(u"dialogText"_qs), u"Are you sure you want to logout?"_qs);
    ASSERT_NE(dialogButton(u"OK"_qs), nullptr);
    dialogButton(u"OK"_qs)->click();
    ASSERT_TRUE(waitUntil([&] { return welcomes == 1; }));
    // The wait above ends at the first welcome. This extra time lets a second one arrive, so that
    // the final count of 1 means the logout ran once.
    spin(20ms);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
    EXPECT_TRUE(storeClearAtWelcome);
    EXPECT_EQ(welcomes, 1);
}

// Confirming disables the account on the server, tells the student, then logs out.
TEST_F(SettingTest, DisablingTheAccountTellsTheStudentAndLogsOut) {
    Setting* setting = openSettings();
    setting->openAccountDialog();
    spin(20ms);
    ASSERT_NE(dialogButton(u"Confirm"_qs), nullptr);
    dialogButton(u"Confirm"_qs)->click();
    ASSERT_TRUE(waitUntil([&] { return welcomes == 1; }));
    spin(50ms);
    EXPECT_EQ(requestsTo("post/disableUserAccount"), 1u);
    // The message is looked up through the navigator, not the settings screen, because that screen
    // is no longer among the routes once the welcome screen stands alone.
    EXPECT_EQ(platform::SnackBarHost::of(&nav)->currentMessage(), u"Your account has been disabled !"_qs);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
    // Logging out has to remove the stored user as well as change the screen.
    EXPECT_FALSE(LocalRepo::getUserData().has_value());
    EXPECT_EQ(welcomes, 1);
}

}  // namespace
}  // namespace home_test
