#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The course lists' entries of the screen registry, by class name with the arguments their
// openers (tiles, banners, deep links, notifications) give.
class CourseListScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    CourseListScreens() = delete;

    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
