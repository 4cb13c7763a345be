/*
 * Checks the version gate at two levels: as a pure rule over version strings, an enforcement time
 * and a clock value, then as a whole check that reads a record from the test backend and acts on a
 * navigator. The fixture pins the app version and the clock and stacks two pages, so whether the
 * gate acted can be read from the top route and the depth. Each check is awaited before the stack
 * is inspected.
 */
#include "app/screens/firebase/forced_update.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/screens/firebase/update_screen.h"
#include "app/helpers/clock.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/primary_button.h"
#include "tests/app/support/cloud_test_backend.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

using app::ForcedUpdate;
using cloud_test::CloudTestBackend;
using testing_support::await;
using testing_support::spin;

namespace {

constexpr qint64 kNow = 1'700'000'000'000;  // the fixed clock

TEST(ForcedUpdateRule, ComparesVersionsFieldByFieldAndHonoursTheEnforcementTime) {
    const QString inAnHour = QString::number(kNow + 3'600'000);
    const QString anHourAgo = QString::number(kNow - 3'600'000);
    // Fields compare as numbers: as text "1.10.0" sorts before "1.9.9" and would wrongly demand an
    // update, while 10 > 9 does not. The reversed pair guards the other direction.
    const struct {
        const char* running;
        const char* published;
        // Text, as the rule takes it. Only a time still ahead of the clock postpones the update;
        // empty, blank, zero, negative and non-numeric values all leave it in force at once.
        QString enforceAt;
        bool required;
    } cases[] = {
        {"1.4.2", "1.4.3", "", true},        {"1.4.2", "1.4.2", "", false},
        {"1.4.3", "1.4.2", "", false},       {"1.10.0", "1.9.9", "", false},
        {"1.9.9", "1.10.0", "", true},       {"1.10.5", "2.0.0", "", true},
        {"1.0.0+5", "1.0.0", "", false},                                // a build suffix is no older build
        {"1.0.0+5", "1.0.1", "", true},      {"1.4.2", "", "", false},  // nothing published
        {"1.4.2", "1.4.3", inAnHour, false}, {"1.4.2", "1.4.3", anHourAgo, true},
        {"1.4.2", "1.4.3", " 0 ", true},     {"1.4.2", "1.4.3", "-5", true},
        {"1.4.2", "1.4.3", "soon", true},    {"1.4.2", "1.4.3", "   ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ForcedUpdate::isUpdateRequired(QString::fromLatin1(c.running),
                                                 QString::fromLatin1(c.published), c.enforceAt, kNow),
                  c.required)
            << c.running << " against " << c.published << " enforced at '" << c.enforceAt.toStdString()
            << "'";
    }
}

class ForcedUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application version is global to the process, so it is kept here and put back in
        // TearDown for the tests that follow.
        version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(u"1.4.2"_qs);
        app::Clock::setFixed(QDateTime::fromMSecsSinceEpoch(kNow));
        nav.resize(390, 844);
        nav.show();
        (void)nav.push(new QLabel(u"home"_qs), u"home"_qs);
        (void)nav.push(home = new QLabel(u"list"_qs), u"list"_qs);
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(version); }
    bool updateShown() const { return qobject_cast<app::UpdateScreen*>(nav.topRoute()) != nullptr; }

    // Members are destroyed in reverse order, so the navigator and its pages go before the
    // backend.
    CloudTestBackend backend;
    platform::Navigator nav;
    // The upper of the two pages, labelled "list"; it is the widget the check starts from.
    QWidget* home = nullptr;
    QString version;
};

TEST_F(ForcedUpdateTest, AnOlderBuildIsLeftWithOnlyTheUpdateScreen) {
    backend.setNode("data/ios", {{"version_macos", "1.4.3"}});
    await(ForcedUpdate::checkLatestVersion(home));
    // Fatal on failure, because the static_cast further down relies on this type.
    ASSERT_TRUE(updateShown());
    // Down from two pages to one: the screen replaced the stack rather than covering it, so there
    // is nothing to pop back to.
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_FALSE(nav.maybePop());

    // The store listing opens outside the app; nothing is launched here.
    app::UrlLauncher::setOpener([](const QUrl&) { return true; });
    auto* screen = static_cast<app::UpdateScreen*>(nav.topRoute());
    screen->updateButton()->click();
    spin(std::chrono::milliseconds(50));
    EXPECT_EQ(nav.topRoute(), screen) << "the update screen stays";
    EXPECT_EQ(nav.depth(), 1);
}

TEST_F(ForcedUpdateTest, NotYetCompulsoryOrCurrentBuildsChangeNothing) {
    const struct {
        nlohmann::json ios;
    } cases[] = {
        {{{"version_macos", "1.4.3"}, {"enforce_compulsory_update_at_macos", kNow + 3'600'000}}},
        {{{"version_macos", "1.4.2"}}},
        {{{"version_macos", ""}}},
        {nlohmann::json(nullptr)},
    };
    // The cases can share one stack because none of them may alter it; a depth other than 2 would
    // show up at the case that caused it.
    for (const auto& c : cases) {
        backend.setNode("data/ios", c.ios);
        await(ForcedUpdate::checkLatestVersion(home));
        EXPECT_FALSE(updateShown()) << c.ios.dump();
        EXPECT_EQ(nav.depth(), 2);
    }
    // A start after the enforcement moment asks for the update.
    backend.setNode("data/ios", cases[0].ios);
    // One millisecond past the 3,600,000 ms offset in cases[0], so the record that changed nothing
    // above now takes effect.
    app::Clock::setFixed(QDateTime::fromMSecsSinceEpoch(kNow + 3'600'001));
    await(ForcedUpdate::checkLatestVersion(home));
    EXPECT_TRUE(updateShown());
}

}  // namespace
