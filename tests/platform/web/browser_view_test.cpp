#include "platform/embedder/browser_view.h"
#include "platform/embedder/quit_signals.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList* warnings = nullptr;
QtMessageHandler outerHandler = nullptr;

void noteWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (warnings && type >= QtWarningMsg) warnings->append(message);
    outerHandler(type, context, message);
}

// The first web view of a program that asked for nothing at start: the engine loads with it,
// the windows' OpenGL contexts are shared with the engine's from then on, the page shows, and
// neither Qt nor the engine warns of a late start, while the program's own warnings still show.
TEST(BrowserView, TheFirstViewLoadsTheEngineAndSharesOpenGLContextsWithoutWarnings) {
    ASSERT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QStringList seen;
    warnings = &seen;
    outerHandler = qInstallMessageHandler(noteWarning);

    std::unique_ptr<platform::BrowserView> view(platform::BrowserView::create({}));
    ASSERT_NE(view, nullptr) << platform::BrowserView::loadError().toStdString();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr);
    EXPECT_TRUE(QOpenGLContext::globalShareContext()->isValid());

    QSignalSpy loaded(view.get(), &platform::BrowserView::loadFinished);
    view->resize(400, 300);
    view->show();
    view->load(QUrl(QStringLiteral("data:text/html,<p>hello</p>")), {});
    ASSERT_TRUE(loaded.wait(30000)) << "the page did not load";
    EXPECT_TRUE(loaded.first().first().toBool());
    view.reset();
    qWarning("a warning of the program's own");

    qInstallMessageHandler(outerHandler);
    warnings = nullptr;
    EXPECT_TRUE(seen.contains(u"a warning of the program's own"_qs)) << "warnings stay on";
    for (const QString& message : seen) {
        EXPECT_FALSE(message.contains(u"initialized from a plugin"_qs)) << message.toStdString();
        EXPECT_FALSE(message.contains(u"must be set before"_qs)) << message.toStdString();
    }
}

}  // namespace

// With the engine started by a web view on screen, SIGTERM and SIGINT still end the program,
// through the normal quit: the event loop returns and the application says it is about to quit.
TEST(QuitSignals, ASignalWithAWebViewOpenQuitsThroughTheNormalQuit) {
    platform::QuitSignals::install();
    std::unique_ptr<platform::BrowserView> view(platform::BrowserView::create({}));
    ASSERT_NE(view, nullptr) << platform::BrowserView::loadError().toStdString();
    QSignalSpy loaded(view.get(), &platform::BrowserView::loadFinished);
    view->resize(400, 300);
    view->show();
    view->load(QUrl(QStringLiteral("data:text/html,<p>a lecture</p>")), {});
    ASSERT_TRUE(loaded.wait(30000)) << "the page did not load";

    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        QSignalSpy quitting(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
        QTimer::singleShot(100, [number] { ::kill(::getpid(), number); });
        // Ends the loop with another code when the signal does not.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(10000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(quitting.count(), 1);
    }
}
