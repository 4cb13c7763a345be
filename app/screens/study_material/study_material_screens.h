#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The study material's entries of the screen registry, by class name with the arguments their
// openers (home tiles, deep links, the cards) give.
class StudyMaterialScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    StudyMaterialScreens() = delete;

    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
