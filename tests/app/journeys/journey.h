#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/core/link_hand_off.h"
#include "app/core/quilo.h"
#include "platform/ui/navigator.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tests/app/support/program_walk.h"
#include "tests/app/support/sign_in_fixture.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/payment_gateway.h"
#include "tools/sandbox/sandbox_server.h"
#include "tools/sandbox/sntp_responder.h"

namespace app {
class ContentTile;
class VideoPlayerHost;
}  // namespace app

// A student's journeys through the program on scripts/run's own data: the same data folders, the
// generated media, the second sandbox of the test pass and the time server, with the program's
// root component, plug-ins and downloads as it starts them. A journey signs in as the sandbox's
// student and then goes only by what the screens show: clicks and keys on the real widgets. Each
// journey test is named at the end of the README "What to try" line it walks (ReadmeJourneys
// checks both ways), so a renamed test or a new one takes its README line with it.
namespace journeys {

using namespace std::chrono_literals;

// The process's values, but the test-pass server: scripts/run serves it from a sandbox of its own.
class RunEnvironment final : public app::AppApiEnvironment {
public:
    QString testPassApiBase() const override { return passBase; }
    QString passBase;
};

class Journey : public signin_test::SignInTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The program's window at `size`, signed in as the README says (the mobile number and the
    // password of the sandbox's student, or another password the README names), on home. False
    // when home never came.
    bool startSignedIn(QSize size = {1280, 800}, const QString& password = QStringLiteral("secret1"));
    // The program's window at `size`, on its first screen, signed out.
    void start(QSize size = {1280, 800});
    // Closes the program and starts it again on what it stored (its session): home, signed in.
    bool restart(QSize size = {1280, 800});

    platform::Navigator* nav() const { return root->navigator(); }
    // The top page as a `Screen`, or the `Screen` it holds.
    template <typename Screen>
    Screen* top() const {
        QWidget* page = nav()->topRoute();
        if (!page) return nullptr;
        if (auto* screen = qobject_cast<Screen*>(page)) return screen;
        return page->findChild<Screen*>();
    }
    // The top page once it is (or holds) a `Screen`, after its slide-in settled.
    template <typename Screen>
    Screen* waitForTop(std::chrono::milliseconds limit = 20s) {
        testing_support::waitUntil([&] { return top<Screen>() != nullptr; }, limit);
        testing_support::spin(400ms);
        return top<Screen>();
    }

    // Taps what shows `text` on the top page (in the card or row that shows `near`, when given).
    bool tap(const QString& text, const QString& near = {}, std::chrono::milliseconds limit = 15s) {
        return program_walk::tapText(*root, text, limit, near);
    }
    // Clicks the very widget that shows `text` (in the card or row that shows `near`): for cards
    // that take the mouse themselves, through the label the student points at.
    bool clickText(const QString& text, const QString& near = {}, std::chrono::milliseconds limit = 15s);
    // Taps the tab labelled `label` on the top page (a tab bar's tab, or a tab drawn as a button).
    bool tapTab(const QString& label, std::chrono::milliseconds limit = 15s);
    // True once the top page shows `text` (a label's or a button's whole text).
    bool sees(const QString& text, std::chrono::milliseconds limit = 15s);
    // True once the top page shows a text that contains `part`.
    bool seesPart(const QString& part, std::chrono::milliseconds limit = 15s);
    // Taps home's tile titled `title` (a tile draws its title, it has no label).
    bool tapHomeTile(const std::string& title);
    // Home's "Tests" tile, then the series titled `series` and its subject `subject`.
    bool tapTestsTile(const QString& series, const QString& subject);
    // Home's "My Courses", "View Course" on `course` and its tab `tab`.
    bool tapMyCourseTab(const QString& course, const QString& tab);
    // Opens home's drawer (the menu at the top left) and taps its entry `entry`.
    bool tapDrawerEntry(const QString& entry);
    // Taps the bottom bar's item `label` on home.
    bool tapBottomBar(const QString& label);
    // The tile of the open content list titled `title`.
    app::ContentTile* contentTile(const QString& title);
    // The row labelled `text` of the action sheet on top.
    QPushButton* sheetRow(const QString& text);
    // True once the window shows `text` anywhere, a snack bar's message over the page included.
    bool seesMessage(const QString& text, std::chrono::milliseconds limit = 15s);
    // The next file dialog that opens gets `name` typed into its name field and Return, as the
    // student picks a file of the folder it opened in (the dialog holds the tap that opens it until
    // it closes, so this is armed before that tap). fileDialogAnswered() is true once the dialog
    // took the name; one that does not is closed.
    void answerNextFileDialog(const QString& name);
    bool fileDialogAnswered() const { return m_fileDialogAnswered; }
    // Clicks the element `id` of the browser page under `within` where it is drawn, once the page
    // has laid it out (a real click: a page may ignore a script's).
    bool clickInPage(QWidget* within, const QString& id);
    // The widget of the window that has the keyboard focus (the window when none has).
    QWidget* keyTarget() const;
    // Presses `key` on the widget that has the keyboard focus (the window when none has).
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks `widget` as the window system delivers a click: a field it lands on takes the focus
    // (a click sent as a plain event moves no focus).
    static void click(QWidget* widget);
    // Types `text` key by key into the widget that has the keyboard focus: nothing arrives where
    // no field took the focus.
    void typeKeys(const QString& text);
    // Turns the mouse wheel over `widget` by `notches` (positive: down the page).
    static void wheel(QWidget* widget, int notches);
    // Back as the student goes back (Escape), until the stack is `depth` deep.
    void backTo(int depth);
    // The host's video plays past `from` with a frame drawn.
    static bool playsPast(app::VideoPlayerHost* host, std::chrono::milliseconds from);

    // The gateway's checkout window, once its page shows `text` (its whole text holds it).
    bool checkoutShows(const QString& text, std::chrono::milliseconds limit = 30s);
    // Clicks the element `id` of the checkout window's page where the page draws it, with the
    // mouse, as a student does. False when the window or the element is not there.
    bool clickInCheckout(const QString& id);
    // Whether the gateway's checkout window is open.
    static bool checkoutOpen();

    // Saves the window to build/artefacts/journeys/<area>/<name>.png.
    void shot(const QString& name);
    // The same with the video's frame painted in (a plain grab leaves a GL picture black).
    void videoShot(const QString& name);
    // Where the journey stands, for a failure's message: the page stack, what the top page shows
    // and the paths the sandbox was asked.
    std::string where() const;
    // How many requests the sandbox had for `path` (its route path, "get/…").
    int asked(const std::string& path) const;
    // The sandbox's realtime database at `path` now, as the institute's side sees it; and a write
    // there, as the institute's admins make one.
    nlohmann::json stored(const std::string& path) const;
    void store(const std::string& path, const nlohmann::json& value);

    // The folder of build/artefacts/journeys/ for this journey's pictures; the suite's name.
    QString area() const;

    app::embedded_test::ProgramPlugins plugins;
    // scripts/run's realtime database and cloud sign-in, on the sandbox: its seed, over REST and
    // event streams.
    sandbox::RtdbEndpoint rtdb;
    sandbox::IdentityEndpoint identity;
    // The payment side as scripts/run's sandbox has it: its orders, checkout pages and purchases.
    sandbox::PaymentGateway gateway;
    sandbox::SandboxServer passServer;
    std::shared_ptr<RunEnvironment> runEnvironment = std::make_shared<RunEnvironment>();
    app::MainNetworkClient runClient{runEnvironment};
    app::NetworkHelper runNetwork{runClient};
    sandbox::SntpResponder clock;
    QTemporaryDir downloads;
    std::unique_ptr<app::Quilo> root;
    QStringList shots;
    app::LinkHandOff handOff;
    bool m_fileDialogAnswered = false;

public:
    Journey();
};

}  // namespace journeys
