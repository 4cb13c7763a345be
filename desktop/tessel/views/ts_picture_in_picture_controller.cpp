/*
 * Drives one floating window from two sides. The playback side calls `start` and `stop`, which
 * show or hide the window, set the delegate and, with the pop-up option, keep the shared weak
 * record of the floating controller. The window side sends its close and return signals to two
 * private handlers, which pass them to the delegate if there is one. The window is made on the
 * first start and only hidden on a stop, so a restart finds it with its connections in place.
 */
#include "desktop/tessel/views/ts_picture_in_picture_controller.h"

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/picture_in_picture_window.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel/views/ts_picture_in_picture_controller_delegate.h"

namespace tessel {

TSPictureInPictureController::TSPictureInPictureController(
    std::shared_ptr<PictureInPictureContentSource> contentSource)
    : m_contentSource(std::move(contentSource)) {}

// A controller that never started has no window, and deleting null does nothing.
TSPictureInPictureController::~TSPictureInPictureController() { delete m_window.data(); }

void TSPictureInPictureController::registerFactory() {
    PictureInPictureContentSource::setControllerFactory(
        [](std::shared_ptr<PictureInPictureContentSource> source) {
            return std::make_shared<TSPictureInPictureController>(std::move(source));
        });
}

void TSPictureInPictureController::setContentSource(
    std::shared_ptr<PictureInPictureContentSource> contentSource) {
    m_contentSource = std::move(contentSource);
    if (m_window) m_window->setContentSource(m_contentSource);
}

TSPictureInPictureControllerDelegate* TSPictureInPictureController::delegate() const {
    return m_delegate.get();
}

void TSPictureInPictureController::setDelegate(TSPictureInPictureControllerDelegate* delegate) {
    m_delegate.set(delegate);
}

void TSPictureInPictureController::startPictureInPicture() {
    if (!m_window) {
        m_window = new PictureInPictureWindow(m_contentSource);
        // Connected just when the window is made; doing it on each start would deliver one click
        // several times.
        connect(m_window, &PictureInPictureWindow::closeRequested, this, [this] { closeFromWindow(); });
        connect(m_window, &PictureInPictureWindow::returnRequested, this, [this] { returnFromWindow(); });
    }
    m_active = true;
    m_window->show();
    m_window->raise();
}

void TSPictureInPictureController::stopPictureInPicture() {
    m_active = false;
    if (m_window) m_window->hide();
}

void TSPictureInPictureController::start(TesselLayer& view) {
    startPictureInPicture();
    setDelegate(&view);
    if (TSOptions::global().isPipPopViewController) {
        m_view = &view;
        // The weak reference is empty unless a shared_ptr owns this controller, which the
        // factory's `make_shared` sees to.
        s_pipController = weak_from_this();
    }
}

void TSPictureInPictureController::stop(bool restoreUserInterface) {
    stopPictureInPicture();
    setDelegate(nullptr);
    if (!TSOptions::global().isPipPopViewController) return;
    s_pipController.reset();
    if (restoreUserInterface && m_view) {
        m_view->player().setIsMuted(false);
        m_view->play();
    }
    m_view = nullptr;
}

void TSPictureInPictureController::closeFromWindow() {
    // Stopping first means the delegate already finds `isPictureInPictureActive()` false.
    stopPictureInPicture();
    if (TSPictureInPictureControllerDelegate* target = delegate())
        target->pictureInPictureControllerDidStopPictureInPicture(*this);
}

// The picture stays active and visible here; the delegate is only told.
void TSPictureInPictureController::returnFromWindow() {
    if (TSPictureInPictureControllerDelegate* target = delegate())
        target->pictureInPictureControllerRestoreUserInterfaceForPictureInPictureStop(*this);
}

}  // namespace tessel
