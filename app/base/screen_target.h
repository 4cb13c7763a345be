#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace app {

// A screen to open, by its route name, with the arguments it is made with.
struct ScreenTarget {
    QString name;
    QVariantMap args;
    bool operator==(const ScreenTarget&) const = default;
};

}  // namespace app

// A screen to open next travels inside another screen's arguments.
Q_DECLARE_METATYPE(app::ScreenTarget)
