#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The screens of the app's own video player, by registry name.
class VideoPlayerScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap&)>;
    VideoPlayerScreens() = delete;
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
