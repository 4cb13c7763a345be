#include "app/screens/home/tiles/dashboard_tiles_builder.h"

#include <cmath>

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tiles/dashboard_tile.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {
constexpr double kTopPadding = 10;
}

DashboardTilesBuilder::DashboardTilesBuilder(std::shared_ptr<SecondaryHomeBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)) {
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<SecondaryHomeBloc>(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_progress = new Loading(this);
    if (m_bloc) {
        m_subscription = m_bloc->listen([this](const SecondaryHomeState& state) { showState(state); });
        showState(m_bloc->state());
    }
    // A new window size changes the cells' height and the tiles' inner sizes, not the tiles.
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this, [this] {
        updateGeometry();
        relayout();
    });
}

int DashboardTilesBuilder::columns() const {
    const auto span = UIHelper::getTileSpan();
    const ScreenClass current =
        platform::Responsive::instance().isTablet() ? ScreenClass::tablet : ScreenClass::phone;
    const auto it = span.find(current);
    return it == span.end() || it->second < 1 ? 2 : it->second;
}

double DashboardTilesBuilder::cellHeight() const { return UIHelper::getTileHeight(); }

bool DashboardTilesBuilder::showsProgress() const { return !m_progress->isHidden(); }

void DashboardTilesBuilder::showState(const SecondaryHomeState& state) {
    for (QWidget* tile : m_tiles) tile->deleteLater();
    m_tiles.clear();
    const auto* loaded = std::get_if<DashboardTilesLoaded>(&state);
    m_progress->setVisible(!loaded);
    if (loaded) {
        m_tiles.reserve(loaded->tiles.size());
        for (const TileModel& tile : loaded->tiles) {
            QWidget* widget = getDashboardTile(tile, this);
            widget->show();
            m_tiles.push_back(widget);
        }
    }
    updateGeometry();
    relayout();
}

double DashboardTilesBuilder::gridHeight(int) const {
    if (m_tiles.empty()) return 0;
    const int rows = static_cast<int>((m_tiles.size() + columns() - 1) / columns());
    const double spacing = FlavorConfig::instance().verticalTileSpacing.value_or(0);
    return kTopPadding + rows * cellHeight() + (rows - 1) * spacing;
}

int DashboardTilesBuilder::heightForWidth(int width) const {
    if (showsProgress()) return m_progress->sizeHint().height();
    return static_cast<int>(std::ceil(gridHeight(width)));
}

QSize DashboardTilesBuilder::sizeHint() const { return {width(), heightForWidth(width())}; }

QRectF DashboardTilesBuilder::cellRect(int index) const {
    const FlavorConfig& flavor = FlavorConfig::instance();
    const int cols = columns();
    const double across = flavor.horizontalTileSpacing.value_or(0);
    const double along = flavor.verticalTileSpacing.value_or(0);
    const double cellWidth = (width() - (cols - 1) * across) / cols;
    const int row = index / cols;
    const int column = index % cols;
    return {column * (cellWidth + across), kTopPadding + row * (cellHeight() + along), cellWidth,
            cellHeight()};
}

void DashboardTilesBuilder::relayout() {
    if (showsProgress()) {
        const QSize hint = m_progress->sizeHint();
        m_progress->setGeometry(QRect(QPoint((width() - hint.width()) / 2, 0), hint));
    }
    setFixedHeight(heightForWidth(width()));
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const QRect cell = cellRect(static_cast<int>(i)).toAlignedRect();
        if (m_tiles[i]->geometry() == cell)
            relayoutDashboardTile(m_tiles[i]);  // same cell, new window: inner sizes may change
        else
            m_tiles[i]->setGeometry(cell);
    }
}

void DashboardTilesBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

}  // namespace app
