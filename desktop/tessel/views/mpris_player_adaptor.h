/*
 * Declares the D-Bus face of the player, whose properties and slots Qt's meta-object system
 * exports by name. Most state is read through the MprisService that owns the adaptor; the
 * exception is the playback rate, which is kept here. Writes and slots go out as commands, so a
 * changed value shows only once the player side has taken it up.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace tessel {

class MprisService;

// org.mpris.MediaPlayer2.Player: each method and writable property becomes a command of the
// command centre; the read properties come from the now-playing centre.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canControl)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    // These bounds are both advertised as MinimumRate and MaximumRate and enforced by setRate(),
    // so the two cannot drift apart.
    static constexpr double kMinimumRate = 0.5;
    static constexpr double kMaximumRate = 2.0;

    explicit MprisPlayerAdaptor(MprisService& service);

    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    double rate() const { return m_rate; }
    void setRate(double rate);
    bool shuffle() const { return false; }
    void setShuffle(bool shuffle);
    QVariantMap metadata() const;
    qlonglong position() const;
    double minimumRate() const { return kMinimumRate; }
    double maximumRate() const { return kMaximumRate; }
    // One getter serves all the Can... properties, so none of them can differ from the others or
    // change with the track.
    bool canControl() const { return true; }

public Q_SLOTS:
    // Slot names are the D-Bus method names, so renaming one or changing its case breaks callers.
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // An offset in microseconds, forwards or backwards.
    void Seek(qlonglong Offset);
    // Position is absolute, in microseconds, and TrackId must equal the service's current track
    // id.
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);

Q_SIGNALS:
    // Emitted with the new position in microseconds after a seek was accepted.
    void Seeked(qlonglong Position);

private:
    // Stays valid for the adaptor's life, because the service is its QObject parent and deletes
    // it.
    MprisService& m_service;
    // The last rate accepted through setRate(), not one read back from the player.
    double m_rate = 1.0;
};

}  // namespace tessel
