#pragma once

#include <QWidget>
#include <optional>

#include "app/models/tile_model.h"
#include "app/models/tile_style.h"
#include "app/ui/tiles/tile_paint.h"

class QLabel;

namespace app {

class HomeCardArrow;
class HomeCardIcon;
class HomeCardTitle;

// The looks that are not a picture-and-text row: the theme tiles' column, band, panel, header
// and bar layouts, and the client tiles' icon-frame, list-row and picture layouts.
enum class OtherLayout {
    themeTwo,
    themeThree,
    themeFour,
    themeFive,
    themeSixteen,
    themeSeventeen,
    themeEighteen,
    kobrival,
    brevanto,
    lumcrest,
    bostrevel,
    ulbrosk,
    caldemire,
};
std::optional<OtherLayout> otherLayoutAt(int position);

class OtherLayoutTile : public QWidget {
    Q_OBJECT

public:
    OtherLayoutTile(OtherLayout layout, TileModel tile, QWidget* parent = nullptr);

    OtherLayout layout() const { return m_layout; }
    const TileModel& tile() const { return m_tile; }
    const TileStyle& style() const { return m_style; }
    const TileDecoration& decoration() const { return m_box; }
    QRectF tileBox() const { return m_boxRect; }
    HomeCardIcon* icon() const { return m_icon; }
    HomeCardTitle* homeCardTitle() const { return m_homeTitle; }
    QLabel* plainTitle() const { return m_plainTitle; }
    HomeCardArrow* arrow() const { return m_arrow; }

    void relayout();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void makeStyledParts(bool ownLook);
    QLabel* plainText(std::uint32_t color, double sp, int weight, Qt::Alignment alignment);

    OtherLayout m_layout;
    TileModel m_tile;
    TileStyle m_style;
    TileDecoration m_box;
    QRectF m_boxRect;
    // A second painted box: the title band, the picture panel, the header, the inner frame.
    std::optional<TileDecoration> m_inner;
    QRectF m_innerRect;
    QRectF m_extraRect;  // the header's picture box (ThemeSeventeenTile), the flavor icon (UlbroskTile)
    QRectF m_tapRect;
    HomeCardIcon* m_icon = nullptr;
    HomeCardTitle* m_homeTitle = nullptr;
    QLabel* m_plainTitle = nullptr;
    HomeCardArrow* m_arrow = nullptr;
};

}  // namespace app
