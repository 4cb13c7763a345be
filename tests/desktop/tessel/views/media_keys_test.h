#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// The desktop's screen saver as the test's bus offers it: counts the inhibits and their ends.
class ScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QStringList> inhibits;
    std::vector<uint> unInhibits;
    uint cookie = 0;

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason) {
        inhibits.push_back({application, reason});
        return ++cookie;
    }
    void UnInhibit(uint cookie) { unInhibits.push_back(cookie); }
};

// The player statuses announced by PropertiesChanged, in order.
class PropertiesSpy : public QObject {
    Q_OBJECT
public:
    QStringList statuses;

public Q_SLOTS:
    void changed(const QString&, const QVariantMap& properties, const QStringList&) {
        if (properties.contains("PlaybackStatus")) statuses << properties.value("PlaybackStatus").toString();
    }
};
