/*
 * Answers the desktop's questions about the application with fixed values, so it holds no state
 * and needs no change signals.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace tessel {

// org.mpris.MediaPlayer2: the application itself, which the desktop can neither raise nor quit.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    // The parent has to be the object registered on the bus, as Qt looks for adaptors among its
    // children.
    explicit MprisRootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Velmora Classes"); }
    // An empty list advertises no scheme or type that could be opened from outside.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    // Both slots stay callable but do nothing, in keeping with canRaise() and canQuit() being
    // false.
    void Raise() {}
    void Quit() {}
};

}  // namespace tessel
