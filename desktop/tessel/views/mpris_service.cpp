/*
 * Publishes the player on D-Bus and keeps its listeners up to date. Property values are computed
 * from NowPlayingCenter and RemoteCommandCenter at each read, and changes in those centres are
 * passed on as PropertiesChanged signals. The service itself stores only the track counter and the
 * name of the connection it is registered on. Until ensureStarted() succeeds, announcements are
 * dropped, while the getters work regardless.
 */
#include "desktop/tessel/views/mpris_service.h"

#include "desktop/tessel/views/mpris_player_adaptor.h"
#include "desktop/tessel/views/mpris_root_adaptor.h"
#include "desktop/tessel/views/now_playing_center.h"
#include "desktop/tessel/views/remote_command_center.h"
#include "desktop/tessel/views/tessel_bus.h"
#include "desktop/tessel/engine/core/ts_log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cmath>

namespace tessel {

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
}  // namespace

MprisService& MprisService::shared() {
    // Created at first use and never deleted, so it is not torn down among the static objects at
    // exit, when Qt's own may already be gone.
    static MprisService* instance = new MprisService;
    return *instance;
}

// Both adaptors become children of the service, which owns them. They must exist before
// ensureStarted() registers the object, since that exports its adaptors.
MprisService::MprisService() : m_player(new MprisPlayerAdaptor(*this)) {
    new MprisRootAdaptor(this);
    NowPlayingCenter& nowPlaying = NowPlayingCenter::shared();
    connect(&nowPlaying, &NowPlayingCenter::nowPlayingInfoChanged, this, [this] {
        // Clearing the info ends a track, so the next one gets a new id: the first is track/0, the
        // clear raises the counter, and the next is track/1. A mere update of the info keeps the
        // id.
        if (!NowPlayingCenter::shared().nowPlayingInfo()) ++m_track;
        announce(
            {{QStringLiteral("Metadata"), metadata()}, {QStringLiteral("PlaybackStatus"), playbackStatus()}});
    });
    connect(&nowPlaying, &NowPlayingCenter::playbackStateChanged, this, [this] {
        announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
    });
    connect(&RemoteCommandCenter::shared(), &RemoteCommandCenter::repeatTypeChanged, this, [this] {
        announce({{QStringLiteral("LoopStatus"), loopStatus()}});
    });
}

QString MprisService::serviceName() {
    // The process id keeps the names of two running instances apart, so both can register.
    return QStringLiteral("org.mpris.MediaPlayer2.velmora_classes.instance%1")
        .arg(QCoreApplication::applicationPid());
}

bool MprisService::ensureStarted() {
    QDBusConnection bus = TesselBus::connection();
    if (!bus.isConnected()) return false;
    // Already registered on this connection, so repeated calls cost nothing. A different name
    // means the bus was changed, and the old registration is withdrawn first.
    if (m_busName == bus.name()) return true;
    if (!m_busName.isEmpty()) {
        QDBusConnection old(m_busName);
        old.unregisterObject(kObjectPath);
        old.unregisterService(serviceName());
        m_busName.clear();
    }
    // The object goes first, so a client that reacts to the service name appearing finds it in
    // place.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors) ||
        !bus.registerService(serviceName())) {
        TSLog(LogLevel::warning,
              [&] { return "media keys not offered: " + bus.lastError().message().toStdString(); });
        // Takes back the object when only the name could not be had. `m_busName` is still empty,
        // so a later call tries again.
        bus.unregisterObject(kObjectPath);
        return false;
    }
    m_busName = bus.name();
    return true;
}

QDBusObjectPath MprisService::trackId() const {
    if (!NowPlayingCenter::shared().nowPlayingInfo())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/org/velmora_classes/track/%1").arg(m_track));
}

QVariantMap MprisService::metadata() const {
    // The track id is present even with nothing playing, when it is the NoTrack path.
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())}};
    const std::optional<QVariantMap>& info = NowPlayingCenter::shared().nowPlayingInfo();
    if (!info) return map;
    // Seconds become whole microseconds: 212.5 gives 212500000. An absent duration leaves the key
    // out rather than reporting 0, and SetPosition() then has no upper bound.
    if (const QVariant duration = info->value(NowPlayingCenter::playbackDurationKey); duration.isValid())
        map.insert(QStringLiteral("mpris:length"), qlonglong(std::llround(duration.toDouble() * 1e6)));
    if (const QVariant title = info->value(NowPlayingCenter::titleKey); title.isValid())
        map.insert(QStringLiteral("xesam:title"), title.toString());
    // MPRIS defines the artist as a list of strings, so the single name is wrapped in one.
    if (const QVariant artist = info->value(NowPlayingCenter::artistKey); artist.isValid())
        map.insert(QStringLiteral("xesam:artist"), QStringList{artist.toString()});
    return map;
}

QString MprisService::playbackStatus() const {
    const NowPlayingCenter& center = NowPlayingCenter::shared();
    // Missing info outranks the playback state: a centre still set to playing reads as Stopped
    // once its info is cleared.
    if (!center.nowPlayingInfo()) return QStringLiteral("Stopped");
    switch (center.playbackState()) {
        case NowPlayingPlaybackState::playing:
            return QStringLiteral("Playing");
        case NowPlayingPlaybackState::paused:
            return QStringLiteral("Paused");
        default:
            return QStringLiteral("Stopped");
    }
}

QString MprisService::loopStatus() const {
    switch (RemoteCommandCenter::shared().currentRepeatType()) {
        case RepeatType::one:
            return QStringLiteral("Track");
        case RepeatType::all:
            return QStringLiteral("Playlist");
        // There is no default case, so a compiler that checks enum switches can point out a repeat
        // type added later.
        case RepeatType::off:
            break;
    }
    return QStringLiteral("None");
}

qlonglong MprisService::position() const {
    const std::optional<QVariantMap>& info = NowPlayingCenter::shared().nowPlayingInfo();
    if (!info) return 0;
    // An absent elapsed time is an invalid QVariant, which converts to 0.
    return std::llround(info->value(NowPlayingCenter::elapsedPlaybackTimeKey).toDouble() * 1e6);
}

void MprisService::announce(const QVariantMap& changed) {
    if (m_busName.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The signal's arguments are the interface, the changed values and the names of properties
    // changed without a value. The last list is empty because values are always sent along.
    signal << kPlayerInterface << changed << QStringList();
    // Constructing a QDBusConnection from a name gives a handle to the existing connection; it
    // opens no new one.
    QDBusConnection(m_busName).send(signal);
}

}  // namespace tessel
