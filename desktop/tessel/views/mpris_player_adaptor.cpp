/*
 * Turns calls and property writes that arrive over D-Bus into events for the shared
 * RemoteCommandCenter, and answers most reads from MprisService. Transport slots send and forget,
 * while rate and position changes look at the returned status and tell the bus only after success.
 * D-Bus times are in microseconds and event times in seconds, so values are converted on the way.
 */
#include "desktop/tessel/views/mpris_player_adaptor.h"

#include "desktop/tessel/views/mpris_service.h"
#include "desktop/tessel/views/remote_command_center.h"

#include <algorithm>

namespace tessel {

namespace {
// For commands that need no argument; the other event fields keep their defaults. The slots below
// drop the returned status.
RemoteCommandHandlerStatus sendCommand(RemoteCommand command) {
    RemoteCommandEvent event;
    event.command = command;
    return RemoteCommandCenter::shared().send(event);
}
}  // namespace

// An adaptor must be a child of the object it is exported with, and the parent also deletes it.
// The service is still being constructed here, so its reference is only stored.
MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService& service)
    : QDBusAbstractAdaptor(&service), m_service(service) {}

QString MprisPlayerAdaptor::playbackStatus() const { return m_service.playbackStatus(); }
QString MprisPlayerAdaptor::loopStatus() const { return m_service.loopStatus(); }
QVariantMap MprisPlayerAdaptor::metadata() const { return m_service.metadata(); }
qlonglong MprisPlayerAdaptor::position() const { return m_service.position(); }

// Nothing is announced here: MprisService does that when the centre reports a changed repeat type.
// An unknown word returns before anything is sent.
void MprisPlayerAdaptor::setLoopStatus(const QString& status) {
    RemoteCommandEvent event;
    event.command = RemoteCommand::changeRepeatMode;
    if (status == QLatin1String("None"))
        event.repeatType = RepeatType::off;
    else if (status == QLatin1String("Track"))
        event.repeatType = RepeatType::one;
    else if (status == QLatin1String("Playlist"))
        event.repeatType = RepeatType::all;
    else
        return;
    RemoteCommandCenter::shared().send(event);
}

void MprisPlayerAdaptor::setRate(double rate) {
    // Out of the advertised range (or 0, which would mean pause) is ignored.
    if (!(rate >= kMinimumRate && rate <= kMaximumRate)) return;
    RemoteCommandEvent event;
    event.command = RemoteCommand::changePlaybackRate;
    event.playbackRate = static_cast<float>(rate);
    // The rate is stored and announced only once a handler has accepted it, so readers keep seeing
    // the last accepted value.
    if (RemoteCommandCenter::shared().send(event) != RemoteCommandHandlerStatus::success) return;
    m_rate = rate;
    m_service.announce({{QStringLiteral("Rate"), rate}});
}

void MprisPlayerAdaptor::setShuffle(bool) {}

void MprisPlayerAdaptor::Next() { sendCommand(RemoteCommand::nextTrack); }
void MprisPlayerAdaptor::Previous() { sendCommand(RemoteCommand::previousTrack); }
void MprisPlayerAdaptor::Pause() { sendCommand(RemoteCommand::pause); }
void MprisPlayerAdaptor::PlayPause() { sendCommand(RemoteCommand::togglePlayPause); }
void MprisPlayerAdaptor::Stop() { sendCommand(RemoteCommand::stop); }
void MprisPlayerAdaptor::Play() { sendCommand(RemoteCommand::play); }

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    if (Offset == 0) return;
    RemoteCommandEvent event;
    event.command = Offset > 0 ? RemoteCommand::skipForward : RemoteCommand::skipBackward;
    // The sign goes into the command and the size into the interval: -5000000 becomes skipBackward
    // with 5.0 seconds.
    event.interval = std::abs(static_cast<double>(Offset)) / 1e6;
    // Worked out before sending, since the handler may move the position. At 3 s, an offset of -5
    // s gives 0 rather than -2 s.
    const qlonglong target = std::max<qlonglong>(0, m_service.position() + Offset);
    if (RemoteCommandCenter::shared().send(event) == RemoteCommandHandlerStatus::success)
        Q_EMIT Seeked(target);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    // A position for another track, or outside this one, is ignored.
    if (TrackId != m_service.trackId() || Position < 0) return;
    const QVariant length = m_service.metadata().value(QStringLiteral("mpris:length"));
    // A position equal to the length is still accepted. Without a known length there is no upper
    // bound.
    if (length.isValid() && Position > length.toLongLong()) return;
    RemoteCommandEvent event;
    event.command = RemoteCommand::changePlaybackPosition;
    event.positionTime = static_cast<double>(Position) / 1e6;
    if (RemoteCommandCenter::shared().send(event) == RemoteCommandHandlerStatus::success)
        Q_EMIT Seeked(Position);
}

}  // namespace tessel
