#pragma once

#include "app/helpers/asset_names.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace app {

// The app's named pictures, by path ("assets/images/…", flavor pictures under the flavor key's
// folder), its bundled typeface and the common app bar. A path is made at first use and kept:
// a flavor picture keeps the flavor key that was set then.
class AssetHelper {
public:
    AssetHelper() = delete;

#define VELMORA_ASSET_ACCESSOR(name, file) static const QString& name();
    VELMORA_FIXED_ASSETS(VELMORA_ASSET_ACCESSOR)
    VELMORA_FLAVOR_ASSETS(VELMORA_ASSET_ACCESSOR)
#undef VELMORA_ASSET_ACCESSOR

    static QString fixedPath(const QString& file);
    static QString flavorPath(const QString& file);

    // The picture of `path` from the app's resources. Where the app ships no artwork of its own
    // for it, a plain stand-in is drawn, so a screen never shows a hole. `size` empty: the
    // picture's own size (a stand-in is then 64 by 64).
    static QPixmap pixmap(const QString& path, const QSize& size = {});
    // Whether the app's resources hold a readable picture for `path`.
    static bool isShipped(const QString& path);

    // Makes the bundled typeface known to Qt (once) and `family` the application's font.
    static void installFonts(const QString& family);
    // Only makes `family` the application's font. The app's start calls it before any widget is
    // made, and installs the typeface once the splash is on screen (reading the font files would
    // otherwise delay the first frame, which draws no text).
    static void useFontFamily(const QString& family);
    // `family` and, for the glyphs it lacks (emoji, a few symbols), the colour emoji font the
    // program depends on: the family list of every font and style sheet of the app.
    static QStringList fontFamilies(const QString& family);
    static constexpr const char* kEmojiFontFamily = "Noto Color Emoji";

    // The picture at `path` in one colour, keeping its shape.
    static QIcon tinted(const QString& path, const QColor& color);
    // The search and notification icons, tinted with the home app bar's icon colour.
    static QIcon searchIconImage();
    static QIcon notificationIconImage();

    // The app bar of ordinary pages: `leading` or the automatic back button (shown only when
    // the page can go back), the title at the start in the main heading style, no shadow.
    static QWidget* commonAppBar(QWidget* leading = nullptr, const QString& titleText = {},
                                 QWidget* parent = nullptr);
};

}  // namespace app
