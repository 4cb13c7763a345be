/*
 * Runs the program inside the test process against local servers and gives the journeys their
 * hands and eyes: finding texts and widgets, clicking, typing, scrolling and waiting. SetUp starts
 * the servers and points process-wide settings at them, start() or startSignedIn() then builds the
 * window, and TearDown destroys the window before it withdraws those settings. Helpers that search
 * poll until a time limit and report failure by false or null, leaving the assertion to the test.
 * Many of them look in the navigator's top route only, so a journey has to be on the right page
 * first.
 */
#include "tests/app/journeys/journey.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <QWheelEvent>
#include <cstdlib>

#include "app/api/network_time.h"
#include "app/base/app_host.h"
#include "app/core/startup_steps.h"
#include "app/core/universal_link_service.h"
#include "app/firebase/cloud_services.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/checkout/checkout_gateways.h"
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
#include "platform/cloud/database_path.h"
#include "platform/cloud/memory_store.h"
#include "platform/embedder/browser_view.h"
#include "tests/app/support/run_sandbox_data.h"

using namespace app;

namespace journeys {

// The process id keeps the hand-off names of test programs running side by side apart: process
// 4711 uses "velmora-journey-4711".
Journey::Journey() : handOff(u"velmora-journey-"_qs + QString::number(QCoreApplication::applicationPid())) {}

// SDL's disk audio driver writes its sound to the file named here. The variable is set once,
// before the suite's first test, so it is in place when audio is first opened.
void Journey::SetUpTestSuite() {
    qputenv("SDL_DISKAUDIOFILE",
            embedded_test::WalkStream::scratchFile(u"journey-audio.raw"_qs).toLocal8Bit());
}

void Journey::TearDownTestSuite() { embedded_test::keepGlDriverLoaded(); }

void Journey::SetUp() {
    SignInTest::SetUp();
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it has
    // to cope with a set-up that stopped at this line.
    ASSERT_TRUE(testing_support::loadRunSandboxData(server)) << "tools/sandbox/make-media failed";
    // The realtime database and the cloud sign-in are the sandbox's, as scripts/run points the
    // program at them: the seed of its data folder, the custom token its fixture hands out.
    rtdb.loadSeed(VELMORA_SOURCE_DIR "/tools/sandbox/data/rtdb/seed.json");
    rtdb.mountOn(server, "rtdb/");
    identity.mountOn(server, "identity/");
    identity.acceptCustomToken("sandbox-custom-token", "42");
    {
        // The paths are appended without a separator, so baseUrl() has to end in a slash. The
        // "rtdb/" and "identity/" parts must match the prefixes mounted above, or the program's
        // requests miss the servers.
        const QString sandboxBase = QString::fromStdString(server.baseUrl());
        CloudServices::Options cloud;
        cloud.databaseUrl = QUrl(sandboxBase + u"rtdb/"_qs);
        cloud.apiKey = u"sandbox-api-key"_qs;
        cloud.identityUrl = QUrl(sandboxBase + u"identity/v1/"_qs);
        cloud.tokenUrl = cloud.identityUrl;
        auto services = std::make_unique<CloudServices>(cloud);
        auto push = std::make_unique<signin_test::TopicLog>();
        // The plain pointer is taken before ownership moves into the services. It lets a test read
        // the topics later, and is valid only as long as the installed services keep the object.
        topics = push.get();
        services->setPushMessaging(std::move(push));
        CloudServices::install(std::move(services));
        FlavorConfig::instance().firebaseUrl = cloud.databaseUrl.toString();
    }
    gateway.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    gateway.mountOn(server);
    passServer.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/test_pass_root");
    passServer.start();
    runEnvironment->passBase = QString::fromStdString(passServer.baseUrl());
    // As scripts/run sets them: the player's verification page, the meeting page and the time
    // server are the sandbox's, and its live class takes raised hands.
    const QString base = QString::fromStdString(server.baseUrl());
    FlavorConfig::instance().verificationPage = base + u"files/verification.html"_qs;
    FlavorConfig::instance().meetingPageBase = base + u"files/meeting_room.html"_qs;
    FlavorConfig::instance().enableHandraise = true;
    platform::GatewayAddresses checkout;
    checkout.checkoutScript = QUrl(base + u"gateway/checkout.js"_qs);
    checkout.sessionPage = QUrl(base + u"gateway/session"_qs);
    QUrl origin(base);
    // An origin is scheme, host and port alone, so the path is cleared, including the base's
    // closing slash.
    origin.setPath(QString());
    checkout.origins = {origin};
    CheckoutGateways::setAddresses(PaymentGateway::razorpay, checkout);
    CheckoutGateways::setAddresses(PaymentGateway::cashfree, checkout);
    clock.start();
    NetworkTime::setShared(
        std::make_unique<SntpNetworkTime>(u"127.0.0.1:"_qs + QString::number(clock.port()), 2000));
    AppHost::attach(&plugins.context);
    DownloadHelper::startDownloads(downloads.path());
    // The service gets a plain pointer to a member of this fixture, so TearDown has to take it
    // back before the fixture goes.
    UniversalLinkService::instance().setHandOff(&handOff);
}

void Journey::TearDown() {
    // The window goes first, while the services its screens may still use are in place.
    // sendPostedEvents() then destroys at once what was left to deleteLater(), and the pause lets
    // remaining events run before downloads, gateways, host and clock are withdrawn.
    root.reset();
    UniversalLinkService::instance().setHandOff(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing_support::spin(500ms);
    DownloadHelper::stopDownloads();
    CheckoutGateways::setAddresses(PaymentGateway::razorpay, std::nullopt);
    CheckoutGateways::setAddresses(PaymentGateway::cashfree, std::nullopt);
    AppHost::attach(nullptr);
    NetworkTime::setShared(nullptr);
    SignInTest::TearDown();
    passServer.stop();
}

void Journey::start(QSize size) {
    // The network helper belongs to the fixture, so the shared pointer's deleter does nothing.
    // Without it, the last owner to go would delete a member object.
    auto operations = std::shared_ptr<NetworkHelper>(&runNetwork, [](NetworkHelper*) {});
    StartupSteps steps = standardStartupSteps(operations);
    // The splash is cut to 50 ms so that each start does not spend its usual time on it.
    steps.splashDuration = 50ms;
    root = std::make_unique<Quilo>(operations, steps);
    root->resize(size);
    root->show();
    root->activateWindow();
    // Without a window manager (Xvfb) nothing makes the window the active one, and an inactive
    // window's fields take no focus from a click.
    QApplication::setActiveWindow(root.get());
    testing_support::waitUntil([&] { return root->isActiveWindow(); }, 2s);
}

// Closes the program and opens it again with the servers and settings left as they are. It
// succeeds only if Home comes up by itself within 30 s, without anyone signing in. The old
// window's deferred deletions are carried out first, so the two runs do not overlap.
bool Journey::restart(QSize size) {
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start(size);
    return waitForTop<Home>(30s) != nullptr;
}

// Goes the student's way in: phone number, the choice of password, the password, Home. Each step
// waits for the next screen by its type, and the first that does not come ends the walk with
// false. A wrong password can be passed to see the sign-in refused, in which case the result is
// false after the wait for Home.
bool Journey::startSignedIn(QSize size, const QString& password) {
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
    program_walk::typeInto(login->passwordInput(), password);
    clickWidget(login->loginButton());
    return waitForTop<Home>(30s) != nullptr;
}

// `near` picks one of several equal texts, such as the "Reply" of one comment among many. The
// assignment inside the condition keeps the widget found by the last poll, so it is still null if
// the limit passes.
bool Journey::clickText(const QString& text, const QString& near, std::chrono::milliseconds limit) {
    QWidget* shown = nullptr;
    testing_support::waitUntil(
        [&] { return (shown = program_walk::shownTextNear(*root, text, near)) != nullptr; }, limit);
    if (shown) clickWidget(shown);
    return shown != nullptr;
}

// A QTabBar paints its tabs itself, so there is no child widget to click for a label. The tab is
// found by its index instead, and the mouse events go to the bar at the middle of that tab. If
// several visible bars carry the label, the last one found is used.
bool Journey::tapTab(const QString& label, std::chrono::milliseconds limit) {
    QTabBar* bar = nullptr;
    int index = -1;
    testing_support::waitUntil(
        [&] {
            if (!nav()->topRoute()) return false;
            for (auto* candidate : nav()->topRoute()->findChildren<QTabBar*>()) {
                if (!candidate->isVisible()) continue;
                for (int i = 0; i < candidate->count(); ++i)
                    if (candidate->tabText(i) == label) {
                        bar = candidate;
                        index = i;
                    }
            }
            return bar != nullptr;
        },
        limit);
    // Some tabs are not in a QTabBar; their label is then tapped like any other text.
    if (!bar) return tap(label);
    const QPointF at = QRectF(bar->tabRect(index)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    // buttons() tells what is still held after the event, hence the left button for the press and
    // none for the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    testing_support::spin(300ms);
    // Sending the events is not enough: the result is true only if the bar now stands on the
    // wanted tab.
    return bar->currentIndex() == index;
}

bool Journey::sees(const QString& text, std::chrono::milliseconds limit) {
    return testing_support::waitUntil(
        [&] { return nav()->topRoute() && program_walk::shownText(nav()->topRoute(), text) != nullptr; },
        limit);
}

// Searches all the texts of the top route as one string, so a part of a longer sentence is enough,
// unlike in sees().
bool Journey::seesPart(const QString& part, std::chrono::milliseconds limit) {
    return testing_support::waitUntil(
        [&] { return nav()->topRoute() && program_walk::shownTexts(nav()->topRoute()).contains(part); },
        limit);
}

// Home draws its tiles with two classes, so both are searched across the whole window. The last
// visible match wins, which puts an OtherLayoutTile before a TileCard of the same title.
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

bool Journey::tapTestsTile(const QString& series, const QString& subject) {
    return tapHomeTile("Tests") && tap(series) && tap(subject);
}

bool Journey::tapMyCourseTab(const QString& course, const QString& tab) {
    // Each && stops the walk at the first step that fails. The course's name is passed along
    // because "View Course" can stand on several cards.
    return tapHomeTile("My Courses") && tap(u"View Course"_qs, course) && tap(tab);
}

// Works only with the home screen on top, so a journey returns there with backTo() before the next
// entry. The pause after isDrawerOpen() matters: an entry clicked while it still slides could be
// missed.
bool Journey::tapDrawerEntry(const QString& entry) {
    auto* home = top<DefaultHomeScreen>();
    if (!home || !home->drawerButton()) return false;
    clickWidget(home->drawerButton());
    if (!testing_support::waitUntil([&] { return home->isDrawerOpen(); }, 5s)) return false;
    testing_support::spin(400ms);  // the drawer slides in
    return tap(entry);
}

// True means that the button was found and clicked, not that its page has come up; the caller has
// to wait for that. trimmed() ignores spaces around a button's label.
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

// The tile belongs to the page that shows it, so the pointer must not be used after that page is
// popped or rebuilt.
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

// Looks once without waiting, so the sheet has to be open already. With several sheets in the
// window, the last one found is searched.
QPushButton* Journey::sheetRow(const QString& text) {
    const auto sheets = root->findChildren<ActionSheet*>();
    if (sheets.isEmpty()) return nullptr;
    for (auto* button : sheets.back()->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible()) return button;
    return nullptr;
}

// Searches the whole window rather than the top route, so it also finds a message shown outside
// the page.
bool Journey::seesMessage(const QString& text, std::chrono::milliseconds limit) {
    return testing_support::waitUntil([&] { return program_walk::shownText(root.get(), text) != nullptr; },
                                      limit);
}

// Call this before the click that opens the dialog. A timer looks for the dialog every 50 ms,
// types the name on the first sighting and counts the sightings after that. It is a child of the
// window and ends with it. fileDialogAnswered() turns true only after the dialog has closed.
void Journey::answerNextFileDialog(const QString& name) {
    m_fileDialogAnswered = false;
    auto* timer = new QTimer(root.get());
    timer->setInterval(50);
    // The count is shared with the timer's lambda, which goes on running after this function has
    // returned.
    auto typed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, name, typed] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog || !dialog->isVisible()) continue;
            auto* field = dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs);
            if (!field) continue;
            if (*typed == 0) {
                field->setFocus();
                field->clear();
                typeText(field, name);
                // The completer's list, shown while typing, leaves Return to itself.
                if (field->completer() && field->completer()->popup()) field->completer()->popup()->hide();
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(field, &down);
            }
            // A dialog that did not take the name is closed, so that the journey fails, not hangs.
            if (++*typed > 100) dialog->reject();
            return;
        }
        if (*typed == 0) return;  // not open yet
        timer->stop();
        timer->deleteLater();
        // A dialog that closes on the first Return leaves a count of 1, which is a success. One
        // that stays open is rejected at 101, after about 5 s, and that counts as a failure.
        m_fileDialogAnswered = *typed <= 100;
    });
    timer->start();
}

bool Journey::clickInPage(QWidget* within, const QString& id) {
    auto* engine = within->findChild<QWebEngineView*>();
    if (!engine) return false;
    // Gives the element's centre only if it has a size and is itself the topmost element there.
    // With left 100 and width 80, x is 140. A missing, hidden or covered element gives an empty
    // list, and the poll tries again.
    const QString ready =
        u"(function() { const e = document.getElementById('%1'); if (!e) return [];"
        " const r = e.getBoundingClientRect(); const x = r.left + r.width / 2, y = r.top + r.height / 2;"
        " return r.width > 0 && r.height > 0 && document.elementFromPoint(x, y) === e ? [x, y] : []; })()"_qs
            .arg(id);
    QVariantList box;
    const bool laidOut = testing_support::waitUntil(
        [&] {
            bool answered = false;
            engine->page()->runJavaScript(ready, [&](const QVariant& value) {
                box = value.toList();
                answered = true;
            });
            // The page answers through a callback, so events have to be processed here until it
            // arrives.
            testing_support::waitUntil([&] { return answered; }, 5s);
            return box.size() == 2;
        },
        30s);
    // A web engine view takes its input through its focus proxy, so the click below goes to that
    // widget and not to the view.
    if (!laidOut || !engine->focusProxy()) return false;
    // The page drops input that comes before its first frames.
    testing_support::spin(300ms);
    QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble())));
    return true;
}

QWidget* Journey::keyTarget() const {
    // The window's own focus: without a window manager (Xvfb) the window need not be the active
    // one, and then the application has no focus widget while the window still knows its own.
    if (QWidget* focused = root->focusWidget()) return focused;
    return QApplication::focusWidget() ? QApplication::focusWidget() : root.get();
}

void Journey::press(int key, Qt::KeyboardModifiers modifiers) {
    // The target is looked up once, so the release goes to the widget that got the press even if
    // the press moves the focus.
    QWidget* target = keyTarget();
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    testing_support::spin(50ms);
}

void Journey::click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    testing_support::spin(50ms);
}

void Journey::typeKeys(const QString& text) {
    // The focused widget is looked up for each character, so the typing follows a focus that moves
    // on midway.
    for (const QChar c : text) typeKey(keyTarget(), c.unicode(), QString(c));
    testing_support::spin(50ms);
}

// Positive notches scroll down, negative ones up. Each notch is an event of its own with an angle
// of 120, Qt's usual step, so 3 sends -120 three times.
void Journey::wheel(QWidget* widget, int notches) {
    // A wheel made here is not passed up the parents as the window system's is: it goes to the
    // view under the pointer.
    QWidget* view = widget;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w) {
            view = w;
            break;
        }
    }
    // The point stays over the middle of the given widget, but is expressed in the coordinates of
    // the viewport that receives the event.
    const QPointF at = view->mapFromGlobal(widget->mapToGlobal(QRectF(widget->rect()).center()));
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent turn(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &turn);
        testing_support::spin(20ms);
    }
}

// Does nothing to the stack if it is already at `depth` or below. The popped pages are deleted
// before the next step, so that a search of the whole window does not find their widgets.
void Journey::backTo(int depth) {
    while (nav()->depth() > depth) nav()->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing_support::spin(500ms);
}

bool Journey::playsPast(VideoPlayerHost* host, std::chrono::milliseconds from) {
    return testing_support::waitUntil(
        [&] {
            // All four must hold in the same poll: the position alone could move on while no
            // picture is drawn.
            const VideoPlayerValue& value = host->controller().value();
            return value.initialized && value.playing && value.position > from &&
                   embedded_test::showsAFrame(host->playerArea());
        },
        20s);
}

namespace {

platform::BrowserView* checkoutPage() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"gatewayCheckout"_qs && window->isVisible())
            return window->findChild<platform::BrowserView*>();
    return nullptr;
}

// What `script` gives on the checkout window's page, waited for; an invalid value without one.
QVariant checkoutValue(const QString& script) {
    platform::BrowserView* page = checkoutPage();
    if (!page) return {};
    // The result is held by a shared pointer because the answer may come after the 5 s wait has
    // ended; the callback then still writes to live memory.
    auto value = std::make_shared<std::optional<QVariant>>();
    page->evaluateJavaScript(script, [value](const QVariant& result) { *value = result; });
    testing_support::waitUntil([&] { return value->has_value(); }, 5s);
    return value->value_or(QVariant());
}

}  // namespace

bool Journey::checkoutOpen() { return checkoutPage() != nullptr; }

bool Journey::checkoutShows(const QString& text, std::chrono::milliseconds limit) {
    return testing_support::waitUntil(
        [&] {
            // Evaluated anew on each poll, so it also waits for the window to open: without a page
            // the value is invalid and its text empty.
            return checkoutValue(u"document.body ? document.body.innerText : ''"_qs)
                .toString()
                .contains(text);
        },
        limit);
}

bool Journey::clickInCheckout(const QString& id) {
    // The centre comes back as text: left 20, width 100, top 40 and height 30 give "70,55". A
    // missing element gives an empty string, which splits into one part and fails the size check
    // below. Nothing is waited for here, so checkoutShows() is best called first.
    const QStringList at =
        checkoutValue(u"(function () { var e = document.getElementById('"_qs + id +
                      u"'); if (!e) return ''; var r = e.getBoundingClientRect();"
                      " return (r.left + r.width / 2) + ',' + (r.top + r.height / 2); })()"_qs)
            .toString()
            .split(u',');
    platform::BrowserView* page = checkoutPage();
    if (!page || at.size() != 2) return false;
    const QPoint point(qRound(at[0].toDouble()), qRound(at[1].toDouble()));
    // The engine takes its mouse on the widget it draws into, inside the view.
    QWidget* target = page->childAt(point);
    if (!target) target = page;
    const QPoint local = target->mapFrom(page, point);
    QTest::mouseMove(target, local);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    return true;
}

// Pictures are sorted by the running suite, for example "journeys/CommunityJourney", so this has a
// meaning only while a test runs.
QString Journey::area() const {
    return u"journeys/"_qs +
           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_suite()->name());
}

void Journey::shot(const QString& name) { shots << program_walk::shoot(*root, area(), name); }

void Journey::videoShot(const QString& name) {
    // A picture that could not be saved marks the test as failed but does not stop it. The path is
    // put together again below, and has to match the place the picture is saved to.
    EXPECT_TRUE(embedded_test::saveScreenshot(root.get(), name, embedded_test::FramePlacement::UnderOverlays,
                                              area()));
    shots << QDir(testing_support::artefactDir(area())).filePath(name + u".png"_qs);
}

// Meant to be streamed into an assertion, which evaluates it only on failure. It lists the routes
// from the bottom up, joined by " > ", then the top route's texts, then the requests in the order
// the server gives them.
std::string Journey::where() const {
    std::string asked;
    for (const auto& request : server.requests()) asked += " " + std::string(request.routePath());
    if (!root) return "the program did not start";
    return (nav()->routeNames().join(u" > "_qs) + u": "_qs + program_walk::shownTexts(nav()->topRoute()))
               .toStdString() +
           "\nasked:" + asked;
}

nlohmann::json Journey::stored(const std::string& path) const {
    return rtdb.store()->read(platform::DatabasePath::parse(path));
}

// Writes straight into the server's store, past the program, as if the change had come from
// someone else.
void Journey::store(const std::string& path, const nlohmann::json& value) {
    rtdb.store()->set(platform::DatabasePath::parse(path), value);
}

int Journey::asked(const std::string& path) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise. Only the exact route path counts, so a
    // longer path that begins the same does not.
    for (const auto& request : server.requests()) count += request.routePath() == path;
    return count;
}

}  // namespace journeys
