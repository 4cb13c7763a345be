#include "desktop/tessel/subtitles/font_catalog.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

namespace tessel {

TextFont FontCatalog::font(const QString& family, double pixelSize) {
    return TextFont{hasFamily(family) ? family : QString(), pixelSize, 0};
}

bool FontCatalog::hasFamily(const QString& family) {
    if (family.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    static QMutex mutex;
    static QHash<QString, bool> known;
    QMutexLocker lock(&mutex);
    const auto it = known.constFind(family);
    if (it != known.constEnd()) return *it;
    // A corrupt file can name endless distinct fonts; the cache only needs the common ones.
    if (known.size() > 4096) known.clear();
    const bool found = QFontDatabase::hasFamily(family);
    known.insert(family, found);
    return found;
}

}  // namespace tessel
