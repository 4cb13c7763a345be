#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/tiles/secondary_home_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// The dashboard's tile area: a progress indicator while the tile set loads, nothing for an empty
// set, else a grid of fixed-height cells (two columns in this build) holding one tile of the
// flavor's look per tile, in order. Tiles are made when a set arrives; a new window size only lays
// the same tiles out again.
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
    // The cell of tile `index` in this widget.
    QRectF cellRect(int index) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState(const SecondaryHomeState& state);
    void relayout();
    double gridHeight(int width) const;

    std::shared_ptr<SecondaryHomeBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_progress = nullptr;
    std::vector<QWidget*> m_tiles;
};

}  // namespace app
