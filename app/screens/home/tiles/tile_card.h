#pragma once

#include <QWidget>

#include "app/models/tile_model.h"
#include "app/screens/home/tiles/tile_card_look.h"

class QLabel;

namespace app {

class HomeCardArrow;
class HomeCardIcon;
class HomeCardTitle;

// A tile drawn from a card look: the padded tap area, the base and tile boxes, the picture part
// and the text part. A tap runs the common tile action. Parts follow the window size in
// relayout(), which makes nothing anew.
class TileCard : public QWidget {
    Q_OBJECT

public:
    TileCard(TileModel tile, TileCardLook look, QWidget* parent = nullptr);

    const TileModel& tile() const { return m_tile; }
    const TileCardLook& look() const { return m_look; }
    QRectF tileBox() const;
    QRectF baseBox() const;
    HomeCardIcon* icon() const { return m_icon; }
    HomeCardTitle* homeCardTitle() const { return m_homeTitle; }
    QLabel* plainTitle() const { return m_plainTitle; }
    HomeCardArrow* arrow() const { return m_arrow; }

    // Lays the parts out again for the current window and cell size.
    void relayout();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QMarginsF outerPadding() const;
    QRectF paddedArea() const;
    QRectF rowArea() const;

    TileModel m_tile;
    TileCardLook m_look;
    HomeCardIcon* m_icon = nullptr;
    HomeCardTitle* m_homeTitle = nullptr;
    QLabel* m_plainTitle = nullptr;
    HomeCardArrow* m_arrow = nullptr;
};

}  // namespace app
