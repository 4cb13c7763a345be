#include "tests/app/journeys/journey.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QToolButton>

#include "app/api/network_time.h"
#include "app/base/app_host.h"
#include "app/core/startup_steps.h"
#include "app/core/universal_link_service.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/home.h"
#include "app/screens/home/default_home_screen.h"
#include "app/screens/home/home_bottom_navigation_bar.h"
#include "app/screens/home/tiles/other_layout_tile.h"
#include "app/screens/home/tiles/tile_card.h"
#include "app/screens/sign_in/login.h"
#include "app/screens/sign_in/login_button.h"
#include "app/storage/download_helper.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "tests/app/support/run_sandbox_data.h"

using namespace app;

namespace journeys {

Journey::Journey() : handOff(u"velmora-journey-"_qs + QString::number(QCoreApplication::applicationPid())) {}

void Journey::SetUpTestSuite() {
    qputenv("SDL_DISKAUDIOFILE",
            embedded_test::WalkStream::scratchFile(u"journey-audio.raw"_qs).toLocal8Bit());
}

void Journey::TearDownTestSuite() { embedded_test::keepGlDriverLoaded(); }

void Journey::SetUp() {
    SignInTest::SetUp();
    ASSERT_TRUE(testing_support::loadRunSandboxData(server)) << "tools/sandbox/make-media failed";
    passServer.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/test_pass_root");
    passServer.start();
    runEnvironment->passBase = QString::fromStdString(passServer.baseUrl());
    // As scripts/run sets them: the player's verification page, the meeting page and the time
    // server are the sandbox's.
    const QString base = QString::fromStdString(server.baseUrl());
    FlavorConfig::instance().verificationPage = base + u"files/verification.html"_qs;
    clock.start();
    NetworkTime::setShared(
        std::make_unique<SntpNetworkTime>(u"127.0.0.1:"_qs + QString::number(clock.port()), 2000));
    AppHost::attach(&plugins.context);
    DownloadHelper::startDownloads(downloads.path());
    UniversalLinkService::instance().setHandOff(&handOff);
}

void Journey::TearDown() {
    root.reset();
    UniversalLinkService::instance().setHandOff(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing_support::spin(500ms);
    DownloadHelper::stopDownloads();
    AppHost::attach(nullptr);
    NetworkTime::setShared(nullptr);
    SignInTest::TearDown();
    passServer.stop();
}

void Journey::start(QSize size) {
    auto operations = std::shared_ptr<NetworkHelper>(&runNetwork, [](NetworkHelper*) {});
    StartupSteps steps = standardStartupSteps(operations);
    steps.splashDuration = 50ms;
    root = std::make_unique<Quilo>(operations, steps);
    root->resize(size);
    root->show();
    root->activateWindow();
}

bool Journey::startSignedIn(QSize size) {
    start(size);
    auto* opening = waitForTop<Opening>();
    auto* form = opening ? qobject_cast<NewLoginOpening*>(opening->loginForm()) : nullptr;
    if (!form) return false;
    program_walk::typeInto(form->input(), u"9876543210"_qs);
    clickWidget(form->nextButton());
    auto* options = waitForTop<LoginOptionsScreen>();
    if (!options) return false;
    clickWidget(options->passwordButton());
    auto* login = waitForTop<Login>();
    if (!login) return false;
    program_walk::typeInto(login->passwordInput(), u"secret1"_qs);
    clickWidget(login->loginButton());
    return waitForTop<Home>(30s) != nullptr;
}

bool Journey::sees(const QString& text, std::chrono::milliseconds limit) {
    return testing_support::waitUntil(
        [&] { return nav()->topRoute() && program_walk::shownText(nav()->topRoute(), text) != nullptr; },
        limit);
}

bool Journey::seesPart(const QString& part, std::chrono::milliseconds limit) {
    return testing_support::waitUntil(
        [&] { return nav()->topRoute() && program_walk::shownTexts(nav()->topRoute()).contains(part); },
        limit);
}

bool Journey::tapHomeTile(const std::string& title) {
    QWidget* found = nullptr;
    testing_support::waitUntil(
        [&] {
            for (auto* tile : root->findChildren<TileCard*>())
                if (tile->isVisible() && tile->tile().title == title) found = tile;
            for (auto* tile : root->findChildren<OtherLayoutTile*>())
                if (tile->isVisible() && tile->tile().title == title) found = tile;
            return found != nullptr;
        },
        15s);
    if (found) clickWidget(found);
    return found != nullptr;
}

bool Journey::tapDrawerEntry(const QString& entry) {
    auto* home = top<DefaultHomeScreen>();
    if (!home || !home->drawerButton()) return false;
    clickWidget(home->drawerButton());
    if (!testing_support::waitUntil([&] { return home->isDrawerOpen(); }, 5s)) return false;
    testing_support::spin(400ms);  // the drawer slides in
    return tap(entry);
}

bool Journey::tapBottomBar(const QString& label) {
    auto* home = top<DefaultHomeScreen>();
    if (!home || !home->bottomNavigationBar()) return false;
    HomeBottomNavigationBar* bar = home->bottomNavigationBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->button(i)->text().trimmed() == label) {
            clickWidget(bar->button(i));
            testing_support::spin(300ms);
            return true;
        }
    }
    return false;
}

ContentTile* Journey::contentTile(const QString& title) {
    ContentTile* found = nullptr;
    testing_support::waitUntil(
        [&] {
            if (!nav()->topRoute()) return false;
            for (auto* candidate : nav()->topRoute()->findChildren<ContentTile*>())
                if (candidate->isVisible() && candidate->shownTexts().contains(title)) found = candidate;
            return found != nullptr;
        },
        15s);
    return found;
}

QPushButton* Journey::sheetRow(const QString& text) {
    const auto sheets = root->findChildren<ActionSheet*>();
    if (sheets.isEmpty()) return nullptr;
    for (auto* button : sheets.back()->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible()) return button;
    return nullptr;
}

void Journey::press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : root.get();
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    testing_support::spin(50ms);
}

void Journey::backTo(int depth) {
    while (nav()->depth() > depth) nav()->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing_support::spin(500ms);
}

bool Journey::playsPast(VideoPlayerHost* host, std::chrono::milliseconds from) {
    return testing_support::waitUntil(
        [&] {
            const VideoPlayerValue& value = host->controller().value();
            return value.initialized && value.playing && value.position > from &&
                   embedded_test::showsAFrame(host->playerArea());
        },
        20s);
}

QString Journey::area() const {
    return u"journeys/"_qs +
           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name());
}

void Journey::shot(const QString& name) { shots << program_walk::shoot(*root, area(), name); }

void Journey::videoShot(const QString& name) {
    EXPECT_TRUE(embedded_test::saveScreenshot(root.get(), name, embedded_test::FramePlacement::UnderOverlays,
                                              area()));
    shots << QDir(testing_support::artefactDir(area())).filePath(name + u".png"_qs);
}

std::string Journey::where() const {
    std::string asked;
    for (const auto& request : server.requests()) asked += " " + std::string(request.routePath());
    if (!root) return "the program did not start";
    return (nav()->routeNames().join(u" > "_qs) + u": "_qs + program_walk::shownTexts(nav()->topRoute()))
               .toStdString() +
           "\nasked:" + asked;
}

int Journey::asked(const std::string& path) const {
    int count = 0;
    for (const auto& request : server.requests()) count += request.routePath() == path;
    return count;
}

}  // namespace journeys
