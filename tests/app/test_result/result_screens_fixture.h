/*
 * Sets up what a result screen needs and takes it down again, for suites that derive from the
 * fixture. SetUp signs in user 42, stores a configuration with the switches unset and fills the
 * root provider before the navigator shows, so a screen made later finds its services there. A
 * test then serves its replies, hands a screen to push, and may call picture to save how it looks.
 * The navigator is one shared object, so a test that resizes it has to put back 390 by 844.
 */
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/support/test_helpers.h"

// The result screens on the loopback sandbox with its fixtures: the app's network operations and
// the subjective attempt machine at the root, and a shown navigator of a phone's size.
namespace app::result_screens_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

class ResultScreensTest : public api_test::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
        configure();
        // The fixture owns network as a member, so the shared pointer carries a deleter that does
        // nothing; the usual one would delete that member.
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
        providers.provideValue<SubjectiveTestAttemptBloc>(subjective);
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        (void)nav.replaceAll(new QWidget, u"Home"_qs);
        testing_support::spin(10ms);
    }
    // The order matters: the test's screens are replaced while network and server still stand,
    // detached tasks get up to 5 seconds to end, and the base is torn down last.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"After"_qs);
        testing_support::spin(10ms);
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        platform::Navigator::setGlobal(nullptr);
        ApiTest::TearDown();
    }

    // A stored configuration with the result switches given.
    static void configure(const std::optional<std::string>& topScorers = std::nullopt,
                          const std::optional<std::string>& webView = std::nullopt,
                          const std::optional<std::string>& omrBeside = std::nullopt) {
        // Starts from a fresh model, so a switch not given is absent, not left over from an
        // earlier call.
        ConfigurationModel config;
        config.test.TOP_SCORERS_ENABLED = topScorers;
        config.basic.WEBVIEW_IN_TEST_IOS = webView;
        config.basic.OMR_SOLUTION_WITH_PDF = omrBeside;
        LocalRepo::setConfiguration(config);
        FlavorConfig::instance().remoteAppConfig = nullptr;
    }

    // Returns after 20 ms of event loop, enough for work queued on opening; a load from the server
    // still needs waitUntil.
    template <typename Screen>
    Screen* push(Screen* screen, const QString& name) {
        (void)nav.push(screen, name);
        testing_support::spin(20ms);
        return screen;
    }

    // The page at the phone's and the tablet's size, under build/artefacts/results.
    void picture(QWidget* page, const QString& name) {
        // Grabs the whole navigator, so the page must be the top route.
        const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/results"_qs;
        QDir().mkpath(folder);
        for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
            nav.resize(size);
            testing_support::spin(450ms);  // laid out, pictures in, past the slide-in
            const QString file =
                folder + u"/"_qs + name + u"-"_qs + QString::number(size.width()) + u".png"_qs;
            EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
        }
        nav.resize(390, 844);
        (void)page;
    }

    // Declared before subjective, whose initialiser takes it.
    NetworkHelper network{client};
    std::shared_ptr<SubjectiveTestAttemptBloc> subjective =
        std::make_shared<SubjectiveTestAttemptBloc>(network);
    platform::BlocProvider providers;
    platform::Navigator nav;
};

}  // namespace app::result_screens_test
