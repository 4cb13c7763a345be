/*
 * Sets up one player host over a fake surface and offers helpers to open it and to send it mouse
 * events. A test calls `makeHost()` first, which registers the media, builds the controller and
 * shows the host, and then `open()`, which waits for the surface's answer and its first report.
 * The mouse helpers send events straight to a widget, so hit testing plays no part and positions
 * are in that widget's own coordinates.
 */
#pragma once

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/on_player_controls_bloc.h"
#include "app/ui/video_player/video_player_host.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "tests/app/video_player/fake_video_surface.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace app::video_test {

// A player host in a shown 1000×600 window over fake surfaces, with the double-tap machine at the
// root and a navigator for the controls' sheets.
class PlayerRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        providers.provide<OnPlayerControlsBloc>();
        providers.makeRoot();
        // The pointer rests away from the window: a bar that appears under a resting pointer
        // counts as pointed at and holds the controls up.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight() - QPoint(2, 2));
        nav.resize(1000, 600);
        nav.move(0, 0);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        window = new QWidget;
        window->resize(1000, 600);
        (void)nav.push(window, u"playerPage"_qs);
    }
    void TearDown() override {
        // `host` is a QPointer, so this is harmless when the window has already deleted it. The
        // host goes before the rig's share of the controller, and settling afterwards lets their
        // closing calls arrive while the world still exists.
        delete host;
        controller.reset();
        platform::Navigator::setGlobal(nullptr);
        FakeSurfaceWorld::settle();
    }

    VideoPlayerHost* makeHost(VideoPlayerSettings settings, FakeMedia media = {}) {
        // Must come before the open, because the surface looks the link up at that moment.
        world.setMedia(u"https://cdn.test/v.mp4"_qs, media);
        controller = std::make_shared<VideoPlayerController>(
            VideoPlayerController::network(u"https://cdn.test/v.mp4"_qs));
        host = new VideoPlayerHost(controller, std::move(settings), window);
        host->setGeometry(window->rect());
        host->show();
        FakeSurfaceWorld::settle();
        return host;
    }
    CustomCupertinoControls* controls() const {
        return host->playerArea()->findChild<CustomCupertinoControls*>();
    }
    void open(std::chrono::milliseconds startAt = {}) {
        testing_support_await(controller->initialize(startAt));
        // The fake answers an open before it reports its value, so the size and duration may
        // arrive only after the wait has ended.
        FakeSurfaceWorld::settle();
    }
    static void testing_support_await(QCoro::Task<>&& task) { testing_support::await(std::move(task)); }

    static void mouse(QWidget* widget, QEvent::Type type, QPointF at,
                      Qt::MouseButton button = Qt::LeftButton) {
        // Qt's `buttons()` tells what is held after the event: a release no longer includes its
        // own button, and a move with nothing held counts as hovering, not dragging.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                          ? Qt::MouseButtons(Qt::NoButton)
                                          : Qt::MouseButtons(button);
        QMouseEvent event(type, at, widget->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void tap(QWidget* widget, QPointF at) {
        mouse(widget, QEvent::MouseButtonPress, at);
        mouse(widget, QEvent::MouseButtonRelease, at);
    }
    static void doubleTap(QWidget* widget, QPointF at) {
        tap(widget, at);
        // Qt sends a double click in place of the second press, so the sequence is press, release,
        // double click, release.
        mouse(widget, QEvent::MouseButtonDblClick, at);
        mouse(widget, QEvent::MouseButtonRelease, at);
    }
    static void hover(QWidget* widget, QPointF at) { mouse(widget, QEvent::MouseMove, at); }

    // Declared first so that it is destroyed last, after the navigator and the pages it holds.
    FakeSurfaceWorld world;
    platform::BlocProvider providers;
    platform::Navigator nav;
    QWidget* window = nullptr;
    std::shared_ptr<VideoPlayerController> controller;
    QPointer<VideoPlayerHost> host;
};

}  // namespace app::video_test
