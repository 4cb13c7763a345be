/*
 * Turns named SVG resources into icons and recolours them on request. Both lookup functions check
 * the name against what they offer and then share renderedIcon, which renders a picture once and
 * keeps it in a cache. Tinting happens afterwards on a separate pixmap, so cached icons stay
 * untinted. An application object must exist before the first lookup, as pixmaps and the cache
 * clean-up depend on it.
 */
#include "desktop/tessel/controls/symbol_images.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Resources of a static library are registered by hand: nothing else references them.
static void initControlsResources() { Q_INIT_RESOURCE(controls); }

namespace tessel {

namespace {

// The symbols of the set; each is icons/<name>.svg.
const QStringList& symbolNames() {
    static const QStringList names{"play.fill",
                                   "pause.fill",
                                   "arrow.counterclockwise",
                                   "lock",
                                   "lock.open",
                                   "gobackward.10",
                                   "goforward.10",
                                   "pip.enter",
                                   "pip.exit",
                                   "captions.bubble",
                                   "arrow.up.right.video",
                                   "waveform",
                                   "video.badge.ellipsis",
                                   "speedometer",
                                   "forward.fill"};
    return names;
}

QIcon renderedIcon(const QString& name) {
    // A static initialiser runs once, so the resources are registered before the first SVG is
    // opened and not again. The comma expression supplies the bool, as the call itself returns
    // nothing.
    static bool registered = (initControlsResources(), true);
    (void)registered;
    static QHash<QString, QIcon> cache;
    // Pictures must not outlive the application that made them.
    static const bool clearsAtExit = QObject::connect(qApp, &QObject::destroyed, [] { cache.clear(); });
    (void)clearsAtExit;
    if (auto found = cache.constFind(name); found != cache.constEnd()) return *found;
    QSvgRenderer renderer(QStringLiteral(":/tessel/controls/icons/%1.svg").arg(name));
    QIcon icon;
    if (renderer.isValid()) {
        // Several sizes, so small buttons get a sharp picture without scaling a large one far down.
        for (int side : {16, 24, 32, 48, 64, 128}) {
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it must be cleared before the symbol is
            // drawn over it.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            // Painting has to end before the image is converted, while the painter is still in
            // scope.
            painter.end();
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    // An icon that failed to load is cached as well, so later requests return the null icon
    // without parsing the file again.
    cache.insert(name, icon);
    return icon;
}

}  // namespace

QIcon systemImage(const QString& name) {
    if (!symbolNames().contains(name)) return {};
    return renderedIcon(name);
}

QIcon resourceImage(const QString& name) {
    if (name != QLatin1String("loading")) return {};
    return renderedIcon(name);
}

QPixmap tintedPixmap(const QIcon& icon, const QSize& size, const std::optional<QColor>& tint) {
    QPixmap pixmap = icon.pixmap(size);
    if (!tint || pixmap.isNull()) return pixmap;
    // Painting detaches this pixmap from any shared data, which leaves the icon's own picture
    // unchanged.
    QPainter painter(&pixmap);
    // SourceIn multiplies the tint by the alpha already there: a half-transparent edge pixel
    // becomes the tint at half strength, and empty areas stay empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), *tint);
    return pixmap;
}

}  // namespace tessel
