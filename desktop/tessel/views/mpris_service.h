#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tessel {

class MprisPlayerAdaptor;

// The player as the desktop's media controls see it: the MPRIS interfaces at
// /org/mpris/MediaPlayer2 under the name org.mpris.MediaPlayer2.velmora_classes.instance<pid>,
// over the process's command and now-playing centres. Started by the first controller that
// registers media keys; without a bus it does nothing. Main thread only.
class MprisService : public QObject {
    Q_OBJECT
public:
    static MprisService& shared();

    // Registers on the player's bus (again, when the bus was changed); false without a bus.
    bool ensureStarted();
    bool isRegistered() const { return !m_busName.isEmpty(); }
    static QString serviceName();

    // What the player interface shows, from the centres.
    QVariantMap metadata() const;
    QString playbackStatus() const;
    QString loopStatus() const;
    qlonglong position() const;
    QDBusObjectPath trackId() const;
    MprisPlayerAdaptor& player() const { return *m_player; }
    // Sends PropertiesChanged for these player properties.
    void announce(const QVariantMap& changed);

private:
    MprisService();

    MprisPlayerAdaptor* m_player;
    QString m_busName;    // the connection it is registered on, empty when it is not
    quint64 m_track = 0;  // counts what was played, for the track id
};

}  // namespace tessel
