#include "app/helpers/asset_helper.h"

#include "app/helpers/kit_settings.h"
#include "app/ui/common_app_bar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

static void initAppResources() {
    // libApp's pictures live in a static library; make sure the linker kept them.
    Q_INIT_RESOURCE(app_resources);
}

namespace app {

namespace {

void ensureAppResources() {
    static const bool registered = [] {
        initAppResources();
        return true;
    }();
    (void)registered;
}

// Whether the font database has `family`, asked again only after fonts were installed.
struct KnownFamily {
    QString family;
    bool present = false;
};
KnownFamily& knownFamily() {
    static KnownFamily known;
    return known;
}

QString resourceFile(const QString& path) {
    ensureAppResources();
    const QString direct = QStringLiteral(":/") + path;
    if (QFile::exists(direct)) return direct;
    // Vector artwork stands for a picture of the same name.
    const QFileInfo info(path);
    const QString vector = QStringLiteral(":/") + info.path() + QLatin1Char('/') + info.completeBaseName() +
                           QStringLiteral(".svg");
    if (QFile::exists(vector)) return vector;
    return {};
}

// A plain tile with the picture's name, so missing artwork is visible as such and keeps its size.
QPixmap standIn(const QString& path, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD4, 0xD4, 0xD4), 1));
    painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(QColor(0x77, 0x77, 0x77));
    QFont font = painter.font();
    font.setPixelSize(std::max(8, std::min(size.width(), size.height()) / 5));
    painter.setFont(font);
    painter.drawText(pixmap.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                     QFileInfo(path).completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' ')));
    return pixmap;
}

}  // namespace

QString AssetHelper::fixedPath(const QString& file) { return QStringLiteral("assets/images/") + file; }

QString AssetHelper::flavorPath(const QString& file) {
    return QStringLiteral("assets/images/flavors/") + KitSettings::current().alias + QLatin1Char('/') + file;
}

#define VELMORA_FIXED_ACCESSOR(name, file)                           \
    const QString& AssetHelper::name() {                             \
        static const QString path = fixedPath(QStringLiteral(file)); \
        return path;                                                 \
    }
#define VELMORA_FLAVOR_ACCESSOR(name, file)                           \
    const QString& AssetHelper::name() {                              \
        static const QString path = flavorPath(QStringLiteral(file)); \
        return path;                                                  \
    }
VELMORA_FIXED_ASSETS(VELMORA_FIXED_ACCESSOR)
VELMORA_FLAVOR_ASSETS(VELMORA_FLAVOR_ACCESSOR)
#undef VELMORA_FIXED_ACCESSOR
#undef VELMORA_FLAVOR_ACCESSOR

bool AssetHelper::isShipped(const QString& path) {
    const QString file = resourceFile(path);
    if (file.isEmpty()) return false;
    return file.endsWith(QStringLiteral(".svg")) ? QSvgRenderer(file).isValid()
                                                 : QImageReader(file).canRead();
}

QPixmap AssetHelper::pixmap(const QString& path, const QSize& size) {
    const QString cacheKey = QStringLiteral("asset:%1@%2x%3").arg(path).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap)) return pixmap;
    const QString file = resourceFile(path);
    if (file.endsWith(QStringLiteral(".svg"))) {
        QSvgRenderer renderer(file);
        // Unreadable artwork gets the stand-in below rather than an empty picture.
        if (renderer.isValid()) {
            const QSize target = size.isEmpty() ? renderer.defaultSize() : size;
            pixmap = QPixmap(target);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
        }
    } else if (!file.isEmpty()) {
        pixmap.load(file);
        if (!size.isEmpty() && !pixmap.isNull()) {
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (pixmap.isNull()) pixmap = standIn(path, size.isEmpty() ? QSize(64, 64) : size);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

void AssetHelper::installFonts(const QString& family) {
    static const bool registered = [] {
        ensureAppResources();
        const QDir fonts(QStringLiteral(":/fonts"));
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
            // A font that fails to load leaves its texts in the system's fallback family.
            if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
                qWarning("The bundled font %s could not be loaded", qPrintable(file));
        }
        knownFamily() = {};
        return true;
    }();
    (void)registered;
    useFontFamily(family);
}

void AssetHelper::useFontFamily(const QString& family) {
    // The application's font, not a root widget's: widgets under a style sheet and windows of
    // their own (dialogs, menus) do not take their font from a parent.
    QFont font = QApplication::font();
    font.setFamilies(fontFamilies(family));
    QApplication::setFont(font);
}

QStringList AssetHelper::fontFamilies(const QString& family) {
    // Without the typeface itself (not installed yet, or its file failed to load) the emoji font
    // would draw every glyph it has, digits and '#' among them: the system's fallback does better.
    KnownFamily& known = knownFamily();
    if (known.family != family) known = {family, QFontDatabase::hasFamily(family)};
    if (!known.present) return {family};
    return {family, QString::fromLatin1(kEmojiFontFamily)};
}

QIcon AssetHelper::tinted(const QString& path, const QColor& color) {
    QPixmap base = AssetHelper::pixmap(path, QSize(48, 48));
    QPixmap out(base.size());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, base);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), color);
    return QIcon(out);
}

QIcon AssetHelper::searchIconImage() {
    return tinted(searchIcon(), KitSettings::current().homeAppBarIconColor);
}

QIcon AssetHelper::notificationIconImage() {
    return tinted(notificationIcon(), KitSettings::current().homeAppBarIconColor);
}

QWidget* AssetHelper::commonAppBar(QWidget* leading, const QString& titleText, QWidget* parent) {
    return new CommonAppBar(leading, titleText, parent);
}

}  // namespace app
