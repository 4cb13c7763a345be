/*
 * Builds the floating window and wires its buttons either to the content source's playback
 * delegate or to the window's own signals. The delegate is looked up again at each press and each
 * update, so none is kept here that could go stale. Labels and enabled states come from
 * updatePlayPause(), which runs when a source is set and when the source announces that its
 * playback state is no longer valid.
 */
#include "desktop/tessel/views/picture_in_picture_window.h"

#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/views/picture_in_picture_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessel {

PictureInPictureWindow::PictureInPictureWindow(std::shared_ptr<PictureInPictureContentSource> source)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      m_video(new PictureInPictureView(this)),
      m_playPause(new QPushButton(this)),
      m_skipBackward(new QPushButton(QStringLiteral("-%1").arg(kSkipInterval), this)),
      m_skipForward(new QPushButton(QStringLiteral("+%1").arg(kSkipInterval), this)),
      m_return(new QPushButton(QStringLiteral("return"), this)),
      m_close(new QPushButton(QStringLiteral("close"), this)) {
    setWindowTitle(QStringLiteral("Velmora Classes"));
    resize(320, 220);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch of 1 gives the video the height that the button row does not need.
    column->addWidget(m_video, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_skipBackward, m_playPause, m_skipForward, m_return, m_close})
        row->addWidget(button);
    column->addLayout(row);
    connect(m_playPause, &QPushButton::clicked, this, [this] {
        // Passing the paused state as the wanted playing state makes this a toggle: paused (true)
        // asks to play, playing (false) asks to pause.
        if (PictureInPicturePlaybackDelegate* playback = m_source ? m_source->playbackDelegate() : nullptr)
            playback->setPlaying(playback->isPlaybackPaused());
    });
    connect(m_skipBackward, &QPushButton::clicked, this, [this] { skip(-kSkipInterval); });
    connect(m_skipForward, &QPushButton::clicked, this, [this] { skip(kSkipInterval); });
    connect(m_return, &QPushButton::clicked, this, &PictureInPictureWindow::returnRequested);
    connect(m_close, &QPushButton::clicked, this, &PictureInPictureWindow::closeRequested);
    // Goes through the setter so that the first source is connected the same way as later ones;
    // m_source is still null here, so there is nothing to disconnect.
    setContentSource(std::move(source));
}

void PictureInPictureWindow::setContentSource(std::shared_ptr<PictureInPictureContentSource> source) {
    // Must come before m_source is replaced. A source kept alive elsewhere would otherwise go on
    // updating these buttons, and setting the same source twice would connect it twice.
    if (m_source) disconnect(m_source.get(), nullptr, this, nullptr);
    m_source = std::move(source);
    if (m_source)
        connect(m_source.get(), &PictureInPictureContentSource::playbackStateInvalidated, this,
                &PictureInPictureWindow::updatePlayPause);
    m_video->setContentSource(m_source);
    updatePlayPause();
}

void PictureInPictureWindow::updatePlayPause() {
    PictureInPicturePlaybackDelegate* playback = m_source ? m_source->playbackDelegate() : nullptr;
    // Without a delegate these three buttons have nothing to act on; "return" and "close" stay
    // enabled because they need none.
    m_playPause->setEnabled(playback != nullptr);
    m_skipBackward->setEnabled(playback != nullptr);
    m_skipForward->setEnabled(playback != nullptr);
    // The label names what a press will do, not the present state: "pause" while playing, "play"
    // while paused or without a delegate.
    m_playPause->setText(playback && !playback->isPlaybackPaused() ? QStringLiteral("pause")
                                                                   : QStringLiteral("play"));
}

void PictureInPictureWindow::skip(double seconds) {
    // A negative interval skips back. The completion is empty because nothing here waits for the
    // skip to end.
    if (PictureInPicturePlaybackDelegate* playback = m_source ? m_source->playbackDelegate() : nullptr)
        playback->skipByInterval(seconds, [] {});
}

void PictureInPictureWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close is the floating picture's own "close": the controller hides it.
    event->ignore();
    Q_EMIT closeRequested();
}

}  // namespace tessel
