#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/models/tile_model.h"
#include "app/ui/image_builder.h"
#include "app/ui/kept_picture.h"

namespace app {

// A tile's picture: a document tile's network picture, else the given asset, else its kind's icon;
// the `courses` picture in place of one that fails. Its size defaults to 5.5 % of the window
// height each way and follows the window; the picture is loaded once and only scaled after.
class HomeCardIcon : public QWidget {
    Q_OBJECT

public:
    enum class Source { network, asset, typeIcon };
    struct Params {
        std::optional<QString> assetPath;
        std::optional<double> height;
        std::optional<double> width;
        std::optional<BoxFit> fit;
        std::optional<std::uint32_t> color;
    };

    explicit HomeCardIcon(const TileModel& tile, Params params = {}, QWidget* parent = nullptr);

    Source source() const { return m_source; }
    // The address or asset path the picture comes from.
    const QString& path() const { return m_path; }
    // The `courses` picture stands in for a failed one.
    bool showsFallback() const { return m_fallback; }
    bool isLoading() const { return m_kept.isLoading(); }
    // The picture's box now (it follows the window when no size is given).
    QSizeF pictureSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

Q_SIGNALS:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showFallback();

    Params m_params;
    Source m_source = Source::typeIcon;
    QString m_path;
    KeptPicture m_kept;
    bool m_fallback = false;
};

}  // namespace app
