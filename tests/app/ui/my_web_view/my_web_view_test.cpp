#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "app/base/logging_helper.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/loading.h"
#include "app/ui/my_web_view.h"
#include "platform/embedder/browser_view.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

using namespace app;

namespace {

const char* kPage = R"(<html><body>
<a id="tel" href="tel:+919999900000">call</a>
<a id="mail" href="mailto:help@velmora.example">mail</a>
<a id="store" href="itms-apps://itunes.example/app/1">store</a>
<a id="file" href="file:///etc/hosts">file</a>
<a id="next" href="/next">next</a>
</body></html>)";

// A web view on pages of the loopback sandbox, with the outside applications and the question
// dialog replaced by recorders.
class MyWebViewTest : public ::testing::Test {
protected:
    // The browser's fake capture devices stand in for a microphone and camera, which test
    // machines lack: without a device a page's request for them fails before any permission is
    // asked. Read when the first web view starts the browser.
    static void SetUpTestSuite() {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--use-fake-device-for-media-stream")) {
            flags += " --use-fake-device-for-media-stream";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
        }
    }
    void SetUp() override {
        server.addRoute("GET", "page", sandbox::SandboxResponse::text(kPage, "text/html"));
        server.addRoute("GET", "next",
                        sandbox::SandboxResponse::text("<html><body>next</body></html>", "text/html"));
        server.start();
        UrlLauncher::setOpener([this](const QUrl& url) {
            launched.append(url.toString());
            return true;
        });
        MyWebView::setConfirm([this](QWidget*, const QString& question, std::function<void(bool)> answer) {
            questions.append(question);
            answer(agree);
        });
        ConfigurationModel configuration;
        // Plain http like the loopback pages: a browser sends no https referer to an http page.
        configuration.basic.PLAYER_REFERAL_CODE = "http://video.velmora.example/";
        FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(configuration);
    }
    void TearDown() override {
        view.reset();
        // The recorders point into this fixture: they go with it, before detached work settles.
        UrlLauncher::setOpener(nullptr);
        MyWebView::setConfirm(nullptr);
        MyWebView::setPermittedHosts({});
        server.stop();
    }
    QString url(const char* path) const {
        return QString::fromStdString(server.baseUrl()) + QString::fromUtf8(path);
    }

    // Up to 30 s for a load: the first one starts the browser engine's processes under the
    // sanitizers.
    void open(const char* path) {
        view = std::make_unique<MyWebView>(url(path), false, 10);
        view->resize(500, 400);
        view->show();
        ASSERT_NE(view->webView(), nullptr) << platform::BrowserView::loadError().toStdString();
        QSignalSpy loaded(view->webView(), &platform::BrowserView::loadFinished);
        ASSERT_TRUE(loaded.wait(30000)) << "the page did not load";
    }
    // The browser engine's own view inside the module's page view.
    QWebEngineView* engine() const { return view->findChild<QWebEngineView*>(); }
    QVariant run(const QString& script) {
        bool done = false;
        QVariant result;
        engine()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(testing_support::waitUntil([&] { return done; }, std::chrono::seconds(10)));
        return result;
    }
    // A real mouse click on the element: the browser opens outside applications only for links
    // the user clicked, never for a click made by a script. A page reports loaded before it is
    // laid out and drawn, and the browser drops input that arrives before its first frame: the
    // click waits until the element is where it is clicked and two frames have been drawn.
    void click(const char* id) {
        const QString ready =
            u"new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => {"
            " const e = document.getElementById('%1'); const r = e.getBoundingClientRect();"
            " const x = r.left + r.width / 2, y = r.top + r.height / 2;"
            " done(r.width > 0 && r.height > 0 && document.elementFromPoint(x, y) === e ? [x, y] : []); })))"_qs
                .arg(QString::fromLatin1(id));
        QVariantList box;
        ASSERT_TRUE(testing_support::waitUntil([&] {
            box = runAwaited(ready).toList();
            return box.size() == 2;
        })) << id
            << " was not laid out";
        QWidget* target = engine()->focusProxy();
        ASSERT_NE(target, nullptr);
        const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The value a script's promise settles with.
    QVariant runAwaited(const QString& script) {
        run(u"window.__settled = undefined; Promise.resolve(%1).then(v => { window.__settled = v; })"_qs.arg(
            script));
        QVariant value;
        EXPECT_TRUE(testing_support::waitUntil(
            [&] {
                value = run(u"window.__settled"_qs);
                return value.isValid();
            },
            std::chrono::seconds(10)));
        return value;
    }

    sandbox::SandboxServer server;
    std::unique_ptr<MyWebView> view;
    QStringList launched;
    QStringList questions;
    bool agree = false;
};

}  // namespace

TEST_F(MyWebViewTest, TheFirstRequestCarriesTheRefererAndTheIndicatorShowsWhileLoading) {
    EXPECT_EQ(MyWebView::getHeaders().value(u"Referer"_qs), u"http://video.velmora.example/"_qs);
    // The address may carry the session's token: the log gets it without its query.
    QStringList logged;
    const DebugLogHook before = dLogHook();
    dLogHook() = [&logged](const QString& line) { logged << line; };
    const auto restore = qScopeGuard([&before] { dLogHook() = before; });
    view = std::make_unique<MyWebView>(url("page?token=tok-secret"), false, 10);
    EXPECT_EQ(logged, QStringList{u"MyWebView "_qs + url("page")});
    QSignalSpy loadingChanges(view.get(), &MyWebView::loadingChanged);
    view->resize(500, 400);
    view->show();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return loadingChanges.size() >= 2; }, std::chrono::seconds(30)));
    EXPECT_TRUE(loadingChanges.at(0).at(0).toBool());
    EXPECT_FALSE(loadingChanges.at(1).at(0).toBool());
    EXPECT_FALSE(view->loading());
    EXPECT_FALSE(view->loadingIndicator()->isVisible());

    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/page");
    const auto referer = requests.front().header("Referer");
    ASSERT_TRUE(referer.has_value());
    EXPECT_EQ(*referer, "http://video.velmora.example/");

    // A web link inside the page loads in the view, with the indicator during the load.
    loadingChanges.clear();
    run(u"document.getElementById('next').click()"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return loadingChanges.size() >= 2; }, std::chrono::seconds(30)));
    EXPECT_TRUE(loadingChanges.at(0).at(0).toBool());
    EXPECT_EQ(engine()->url().path(), u"/next"_qs);
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(MyWebViewTest, OnlyTelephoneAndMailLinksLeaveTheApp) {
    open("page");
    click("tel");
    ASSERT_TRUE(testing_support::waitUntil([&] { return launched.size() == 1; }));
    click("mail");
    ASSERT_TRUE(testing_support::waitUntil([&] { return launched.size() == 2; }));
    EXPECT_EQ(launched, (QStringList{u"tel:+919999900000"_qs, u"mailto:help@velmora.example"_qs}));
    // Another program's handler (a store link) and a local file are dropped without a question.
    // Clicks are handled in order: once a telephone link clicked after them has gone out, they
    // have been handled.
    click("store");
    click("file");
    click("tel");
    ASSERT_TRUE(testing_support::waitUntil([&] { return launched.size() == 3; }));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(launched.last(), u"tel:+919999900000"_qs);
    // The page stays where it was.
    EXPECT_EQ(engine()->url().path(), u"/page"_qs);
}

TEST_F(MyWebViewTest, CameraAndMicrophoneGoOnlyToConfiguredHostsAfterAsking) {
    // The page notes what its request came to: a request that never reaches the view shows here
    // as still pending (slow or lost on the way), or as refused without a question.
    const QString script =
        u"window.__media = 'pending'; navigator.mediaDevices.getUserMedia({audio: true})"
        " .then(() => { window.__media = 'granted'; }, e => { window.__media = e.name + ': ' + e.message; })"_qs;
    MyWebView::setPermittedHosts({u"api.velmora.example"_qs});
    open("page");
    QSignalSpy asked(engine()->page(), &QWebEnginePage::featurePermissionRequested);
    run(script);
    ASSERT_TRUE(asked.wait(10000)) << run(u"window.__media"_qs).toString().toStdString();
    testing_support::spin(std::chrono::milliseconds(200));
    EXPECT_TRUE(questions.isEmpty()) << "a host that is not configured is refused without a question";

    MyWebView::setPermittedHosts({u"127.0.0.1"_qs});
    open("page");
    QSignalSpy askedAgain(engine()->page(), &QWebEnginePage::featurePermissionRequested);
    run(script);
    ASSERT_TRUE(askedAgain.wait(10000)) << run(u"window.__media"_qs).toString().toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return questions.size() == 1; }));
    EXPECT_TRUE(questions.first().startsWith(u"127.0.0.1 wants to use your microphone"_qs));
}
