#include "platform/embedder/browser_view.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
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
