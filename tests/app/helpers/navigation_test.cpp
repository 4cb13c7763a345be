/*
 * Runs the app's navigation, message, dialog and link helpers against a real Navigator and
 * compares the stack of route names, the current message or the opened address afterwards.
 * NavigationTest starts each test with "home" and "list" on the stack, and context() hands the
 * helpers whatever is on top at that moment. Dialogs and sheets return tasks; finish awaits them
 * and writes the end into variables of the test. Links go to a replaced opener that only records
 * them.
 */
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/models/social_link_model.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/support/test_helpers.h"
#include "tests/app/support/flavor_scope.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using app::MoveOptions;
using app::UIHelper;
using platform::Navigator;
using namespace std::chrono_literals;

namespace {

// Awaits `task` and records its end (and value) where the test can see them. A coroutine of its
// own, so nothing it touches lives in a temporary closure.
QCoro::Task<> finish(QCoro::Task<> task, bool* done) {
    // The results are written through plain pointers, so the variables have to outlive the
    // coroutine. done comes after the await and so marks the real end of the task.
    co_await std::move(task);
    *done = true;
}
// The value is stored before done is set, so a test that sees done can read it.
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, T* out, bool* done) {
    *out = co_await std::move(task);
    *done = true;
}

// The object name repeats the route name, so a test can check that the widget on top belongs to
// the name on top.
class Screen : public QLabel {
public:
    explicit Screen(const QString& name) : QLabel(name) { setObjectName(name); }
};

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        nav.resize(390, 844);
        nav.show();
        (void)nav.push(new Screen(QStringLiteral("home")), QStringLiteral("home"));
        (void)nav.push(new Screen(QStringLiteral("list")), QStringLiteral("list"));
    }
    // Asked for anew on each use, because the top widget changes with every push and pop.
    QWidget* context() const { return nav.topRoute(); }
    // Declared before nav, so it is destroyed after it: the flavor values are restored only once
    // the screens are gone.
    testing_support::FlavorScope flavor;
    Navigator nav;
};

TEST_F(NavigationTest, MoveToPushesReplacesOrClearsTheStack) {
    struct Case {
        MoveOptions options;
        QStringList expected;
    };
    // From home and list, a plain move adds a third route, a replacement exchanges only list, and
    // clearing leaves just the new page.
    const Case cases[] = {
        {{}, {"home", "list", "details"}},
        {{.pushReplacement = true}, {"home", "details"}},
        {{.clearRoute = true}, {"details"}},
        {{.clearRoute = true, .pushReplacement = true}, {"details"}},  // clearRoute wins
    };
    for (const auto& c : cases) {
        (void)nav.replaceAll(new Screen(QStringLiteral("home")), QStringLiteral("home"));
        (void)nav.push(new Screen(QStringLiteral("list")), QStringLiteral("list"));
        app::moveTo(context(), new Screen(QStringLiteral("details")), c.options);
        EXPECT_EQ(nav.routeNames(), c.expected);
        EXPECT_EQ(nav.topRoute()->objectName(), QStringLiteral("details"));
    }
    // A null page is ignored: the depth stays at the single route the last case left.
    app::moveTo(context(), nullptr);
    EXPECT_EQ(nav.depth(), 1);
}

TEST_F(NavigationTest, SnackBarShowsForTwoSecondsQueuedAndNothingForABlankText) {
    UIHelper::showMessage(context(), QStringLiteral("   "));
    UIHelper::showMessage(context(), std::nullopt);
    auto* host = platform::SnackBarHost::of(context());
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->isShowing());

    QElapsedTimer clock;
    clock.start();
    UIHelper::showMessage(context(), QStringLiteral("Saved"));
    UIHelper::showMessage(context(), QStringLiteral("Uploaded"));
    // Were this blank text queued, it would follow "Uploaded" for another two seconds and make the
    // last wait below run out.
    UIHelper::showMessage(context(), QStringLiteral(" "));
    EXPECT_TRUE(host->isShowing());
    // The second message waits for the first one's two seconds instead of replacing it.
    EXPECT_EQ(host->currentMessage(), QStringLiteral("Saved"));
    testing_support::spin(1700ms);
    EXPECT_EQ(host->currentMessage(), QStringLiteral("Saved"));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return host->currentMessage() == QStringLiteral("Uploaded"); }, 2s));
    // The moment the second message appears; its own duration is measured from here.
    const qint64 first = clock.elapsed();
    // Qt's coarse timers may fire up to 5 % early; a loaded machine may wake the loop late.
    EXPECT_GE(first, 1880);
    EXPECT_LT(first, 4000);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !host->isShowing(); }, 3s));
    EXPECT_GE(clock.elapsed() - first, 1880);
    EXPECT_LT(clock.elapsed() - first, 4000);
}

TEST_F(NavigationTest, TimedDialogClosesOnlyItselfAndOnlyWhileOpen) {
    // Left alone, it closes itself after two seconds and its task completes.
    bool done = false;
    auto first = finish(UIHelper::showDialogMessage(context(), QStringLiteral("Copied")), &done);
    // The name can be checked without running the event loop, because the task starts at once and
    // has pushed the dialog before it first waits.
    EXPECT_EQ(nav.topRouteName(), QStringLiteral("dialogMessage"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 3s));
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list"}));

    // Closed early by a tap outside: the timer later leaves the screen below alone.
    done = false;
    auto second = finish(UIHelper::showDialogMessage(context(), QStringLiteral("Copied")), &done);
    // maybePop stands for the tap outside: it closes only what allows that, and the dialog's task
    // is complete as soon as it returns.
    ASSERT_TRUE(nav.maybePop());
    EXPECT_TRUE(done);
    // Longer than the dialog's two seconds, so a timer that still popped the top route would have
    // taken "list" away by now.
    testing_support::spin(2300ms);
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list"}));

    // A page pushed above it stays when the dialog's time is up.
    done = false;
    auto third = finish(UIHelper::showSuccessDialog(context(), QStringLiteral("Done")), &done);
    EXPECT_FALSE(nav.maybePop());  // a tap outside does not close the success dialog
    (void)nav.push(new Screen(QStringLiteral("player")), QStringLiteral("player"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 3s));
    // Widgets given to deleteLater go only when this event is delivered. Sending it here makes the
    // stack be read after the closed dialog is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nav.routeNames(), QStringList({"home", "list", "player"}));
}

TEST_F(NavigationTest, DialogsAndSheetsReturnTheirResults) {
    QWidget* loader = UIHelper::showLoaderDialog(context());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(nav.topRoute(), loader);
    EXPECT_FALSE(nav.maybePop());  // not closed by a tap outside
    EXPECT_TRUE(nav.pop());

    // The button belongs to the sheet's widgets; a QPointer turns null if it is deleted and does
    // not dangle.
    QPointer<QPushButton> choice;
    QVariant result;
    bool done = false;
    auto sheet = finish(app::BottomSheetHelper().showCustomBottomSheet(
                            context(), false,
                            [&](QWidget* parent) {
                                choice = new QPushButton(QStringLiteral("Pick"), parent);
                                return static_cast<QWidget*>(choice.data());
                            }),
                        &result, &done);
    // The builder has already run inside the call, so the sheet's content exists before the event
    // loop turns.
    ASSERT_TRUE(choice);
    EXPECT_EQ(nav.topRouteKind(), platform::RouteKind::BottomSheet);
    // The value given to pop becomes the result of the sheet's task, which has finished by the
    // time pop returns.
    nav.pop(QVariant(QStringLiteral("picked")));
    ASSERT_TRUE(done);
    EXPECT_EQ(result.toString(), QStringLiteral("picked"));

    done = false;
    auto dismissed =
        finish(app::BottomSheetHelper().showCustomBottomSheet(
                   context(), true,
                   [](QWidget* parent) -> QWidget* { return new QLabel(QStringLiteral("x"), parent); }),
               &result, &done);
    EXPECT_TRUE(nav.maybePop());
    ASSERT_TRUE(done);
    // result still held "picked" from the first sheet, so an invalid value proves that dismissing
    // a sheet reports an empty result of its own.
    EXPECT_FALSE(result.isValid());
}

TEST_F(NavigationTest, LinkOpenersSayWhenNothingOpensTheLink) {
    std::vector<QUrl> opened;
    bool accept = false;
    // Stands in for the system: it notes each address and answers with accept, so one flag
    // switches between the failing and the working path.
    app::UrlLauncher::setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return accept;
    });
    auto* host = platform::SnackBarHost::of(context());
    struct Case {
        std::function<void()> open;
        const char* message;
    };
    const Case cases[] = {
        {[&] { UIHelper::openLinks(context(), QStringLiteral("https://x.example/a")); },
         "Could not open https://x.example/a"},
        {[&] { UIHelper::openCall(context(), QStringLiteral("9876543210")); }, "Could not open call"},
        {[&] { UIHelper::openEmail(context(), QStringLiteral("a@b.example")); }, "Could not open email"},
        {[&] { UIHelper::generateApplink(context(), false, {}); },
         "Dynamic link domain is not configured yet."},
    };
    for (const auto& c : cases) {
        // Messages queue up, so the one from the previous case would still be the current one if
        // it were not hidden first.
        host->hideCurrent();
        c.open();
        EXPECT_EQ(host->currentMessage(), QString::fromUtf8(c.message));
    }
    accept = true;
    host->hideCurrent();
    UIHelper::openCall(context(), QStringLiteral("9876543210"));
    UIHelper::openWhatsapp(QStringLiteral("9876543210"));
    EXPECT_FALSE(host->isShowing());
    // Only the scheme is compared, because the chat address still has the build's own value here;
    // it is set to a known one just below.
    EXPECT_EQ(opened.back().scheme(), QStringLiteral("https"));

    // A social link opens by its kind.
    flavor->chatLinkBase = QStringLiteral("https://chat.example/");
    struct Social {
        app::SocialLinkType type;
        const char* url;
        const char* opened;
    };
    // Phone, e-mail and chat entries are turned into links by the same rules as the single
    // openers, while the facebook and web addresses open unchanged.
    const Social socials[] = {
        {app::SocialLinkType::phone, "9876543210", "tel:+91%209876543210"},
        {app::SocialLinkType::email, "help@x.example", "mailto:help@x.example?subject=Add%20Your%20Subject"},
        {app::SocialLinkType::whatsapp, "9876543210", "https://chat.example/+919876543210"},
        {app::SocialLinkType::facebook, "https://fb.example/velmora", "https://fb.example/velmora"},
        {app::SocialLinkType::web, "https://velmora.example", "https://velmora.example"},
    };
    for (const auto& c : socials) {
        app::SocialLinkModel link;
        link.type = c.type;
        link.url = c.url;
        UIHelper::openSocialLinks(context(), link);
        EXPECT_EQ(opened.back().toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened));
    }

    // Only web, mail and telephone links leave the app; the opener never sees the rest.
    const std::size_t before = opened.size();
    // The count of opened links must not move over these rows, which shows that they are turned
    // down before the opener and not by its answer; accept is still true.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", "vlc://x", "data:text/html,x", "",
          "no scheme", "market://details?id=x", "itms-apps://apps.example/app/1"}) {
        EXPECT_FALSE(app::UrlLauncher::launch(QUrl(QString::fromUtf8(refused)))) << refused;
    }
    EXPECT_EQ(opened.size(), before);
    // QUrl lower-cases the scheme, so HTTPS in capitals passes.
    for (const char* allowed : {"HTTPS://x.example", "tel:+1", "mailto:a@b.example"}) {
        EXPECT_TRUE(app::UrlLauncher::launch(QUrl(QString::fromUtf8(allowed)))) << allowed;
    }
    // The opener refers to local variables of this test, so it has to be taken out before they go.
    app::UrlLauncher::setOpener(nullptr);

    // The widget is limited to no size at all, so it takes up no room in a layout. It was made
    // without a parent, so the test deletes it itself.
    QWidget* share = UIHelper::buildShareWidget(true, QStringLiteral("s1"));
    EXPECT_EQ(share->maximumSize(), QSize(0, 0));
    delete share;
}

}  // namespace
