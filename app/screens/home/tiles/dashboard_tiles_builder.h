#pragma once

#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/tiles/secondary_home_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// The dashboard's tile area: a progress indicator while the tile set loads, nothing for an empty
// set, else a grid holding one tile of the flavor's look per tile, in order. The grid runs down in
// fixed-height cells (two columns in this build); a flavor may instead run it sideways in a strip
// that scrolls, or stagger it: tiles of one and one and a half cells' height under the shortest column.
// Tiles are made when a set arrives; a new window size only lays the same tiles out again.
class DashboardTilesBuilder : public QWidget {
    Q_OBJECT

public:
    // `bloc` defaults to the root's.
    explicit DashboardTilesBuilder(std::shared_ptr<SecondaryHomeBloc> bloc = nullptr,
                                   QWidget* parent = nullptr);

    int columns() const;
    double cellHeight() const;
    const std::vector<QWidget*>& tiles() const { return m_tiles; }
    bool showsProgress() const;
    // The cell of tile `index` in the widget holding the tiles (this one, or the sideways strip).
    QRectF cellRect(int index) const;
    // The sideways strip's scroll area; null for a grid that runs down.
    QScrollArea* strip() const { return m_strip; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState(const SecondaryHomeState& state);
    void relayout();
    // The tiles' cells for a widget `width` wide, and the extent they cover.
    struct Cells {
        std::vector<QRectF> rects;
        QSizeF extent;
    };
    Cells cells(int width) const;

    std::shared_ptr<SecondaryHomeBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_progress = nullptr;
    QScrollArea* m_strip = nullptr;
    QWidget* m_tileParent = nullptr;
    bool m_staggered = false;
    std::vector<QWidget*> m_tiles;
};

}  // namespace app
