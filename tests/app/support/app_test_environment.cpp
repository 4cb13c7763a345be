/*
 * Rebuilds the app's process-wide state around each test, driven by a GoogleTest listener that is
 * registered during static initialisation. reset() first drops what is there and then builds the
 * folder, flavor record, sandbox, preferences store and cloud services, in an order where each
 * step finds what it needs. tearDown() only drops. What has been built sits in one shared state
 * object, and the accessors call reset() themselves when their part of it is missing.
 */
#include "tests/app/support/app_test_environment.h"

#include "app/base/timer_seam.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "app/base/logging_helper.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/core/errors/crash_reporter.h"
#include "app/core/session_screens.h"
#include "app/core/universal_link_service.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/cloud_session.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/clock.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/opening.h"
#include "app/screens/sign_in/otp_countdown.h"
#include "app/storage/local_repo.h"
#include "app/ui/my_web_view.h"
#include "app/ui/upload_media_pop_up.h"
#include "app/ui/quick_link_card.h"
#include "app/ui/use_ai_widget.h"
#include "app/ui/youtube_card.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/ui/navigator.h"
#include "tools/sandbox/sandbox_server.h"

namespace testing_support {
namespace {

// The three pointers are null while no environment is built, and the accessors take null as the
// sign to build one. The flavor copy is kept across resets.
struct AppTestState {
    // The flavor record as created, before any test changed it.
    std::optional<app::FlavorConfig> pristineFlavor;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<sandbox::SandboxServer> sandbox;
    std::shared_ptr<platform::MemoryStore> cloudStore;
};

// Created on first use, so it is ready even for a call made while other statics are still being
// initialised.
AppTestState& appTestState() {
    static AppTestState state;
    return state;
}

// Everything that outlives a test goes back to the app's defaults; nothing new is made here.
void dropAppProcessState() {
    platform::Navigator::setGlobal(nullptr);
    app::CloudSession::endSession();
    app::CloudSession::setTokenSource({});
    // Lets go of the cloud services, and with them the database over the shared memory store,
    // before the store itself is released below.
    app::CloudServices::install(nullptr);
    app::CrashReporter::install(nullptr);
    app::UniversalLinkService::instance().reset();
    app::SessionLifecycle::setWelcomeScreen({});
    app::OtpCountdown::setManualTicks(false);
    app::Clock::setFixed(std::nullopt);
    app::TimerSeam::setManual(false);
    app::TestPaperBloc::resetStatics();
    app::UrlLauncher::setOpener(nullptr);
    app::MyWebView::setConfirm(nullptr);
    app::UploadMediaPopUp::setPicker({});
    app::YoutubeCard::setPlayerFactory({});
    app::UseAiWidget::setWebViewFactory({});
    app::QuickLinkCard::setPageFactory({});
    app::Opening::setLoginFormFactory({});
    app::dLogHook() = [](const QString&) {};  // this build drops every debug line
    // The preferences file lies in the temporary folder, so it has to be closed before dir.reset()
    // deletes that folder.
    app::LocalRepo::closeStore();
    AppTestState& state = appTestState();
    // There is no sandbox on the first reset, and a test may have stopped its own already.
    if (state.sandbox && state.sandbox->isRunning()) state.sandbox->stop();
    state.sandbox.reset();
    state.cloudStore.reset();
    state.dir.reset();
    // Assigns into the existing record, so references taken from instance() stay valid and see the
    // old values again. Skipped until flavor() has made the copy.
    if (state.pristineFlavor) app::FlavorConfig::instance() = *state.pristineFlavor;
}

class AppTestListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { AppTestEnvironment::reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { AppTestEnvironment::tearDown(); }
};

// Installed before main runs, so no test of the program can run without it.
const bool kAppTestListenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AppTestListener);
    // The value itself means nothing; the initialiser runs to register the listener, which
    // GoogleTest then owns and deletes.
    return true;
}();

}  // namespace

// The copy is taken once, on the first call, and must come before any change. reset() therefore
// gets the record through here before it writes the sandbox address, which so never ends up in the
// copy.
app::FlavorConfig& AppTestEnvironment::flavor() {
    AppTestState& state = appTestState();
    if (!app::FlavorConfig::exists())
        app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    if (!state.pristineFlavor) state.pristineFlavor = app::FlavorConfig::instance();
    return app::FlavorConfig::instance();
}

sandbox::SandboxServer& AppTestEnvironment::sandbox() {
    // This rebuilds the folder, the preferences store and the cloud services too, not just the
    // missing sandbox.
    if (!appTestState().sandbox) reset();
    return *appTestState().sandbox;
}

std::shared_ptr<platform::MemoryStore> AppTestEnvironment::cloudStore() {
    if (!appTestState().cloudStore) reset();
    return appTestState().cloudStore;
}

QString AppTestEnvironment::dir() {
    if (!appTestState().dir) reset();
    return appTestState().dir->path();
}

QString AppTestEnvironment::storePath() { return QDir(dir()).filePath(u"prefs.sqlite"_qs); }

void AppTestEnvironment::reset() {
    (void)kAppTestListenerInstalled;
    dropAppProcessState();
    AppTestState& state = appTestState();
    // Has to be set before storePath() is used below: that goes through dir(), which would call
    // reset() again while there is no folder.
    state.dir = std::make_unique<QTemporaryDir>();

    app::FlavorConfig& config = flavor();
    state.sandbox = std::make_unique<sandbox::SandboxServer>();
    state.sandbox->start();
    // Both addresses point at the one sandbox, so calls through the alias stay local as well.
    config.baseUrl = config.baseUrlAlias = QString::fromStdString(state.sandbox->baseUrl());

    app::LocalRepo::openStore(storePath());

    app::CloudServices::Options options;
    options.crashFolder = state.dir->filePath(u"crash_reports"_qs);
    auto services = std::make_unique<app::CloudServices>(options);
    // Shared between the database and this state, so a test can read through cloudStore() what the
    // app wrote through the database.
    state.cloudStore = std::make_shared<platform::MemoryStore>();
    services->setDatabase(std::make_unique<platform::InMemoryDatabase>(state.cloudStore));
    app::CloudServices::install(std::move(services));

    // Comes after the drop above, which emptied the welcome-screen hook, so that the app's own
    // screens are in place again when the test starts.
    app::installSessionScreens();
}

// Builds nothing new, so an accessor called after this starts a whole new environment.
void AppTestEnvironment::tearDown() { dropAppProcessState(); }

}  // namespace testing_support
