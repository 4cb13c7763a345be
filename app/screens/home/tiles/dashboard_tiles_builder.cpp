/*
 * Turns the bloc's states into tile widgets and places them in a computed grid. showState()
 * replaces the widgets when a state arrives, while relayout() only moves those that exist. The
 * height, cellRect() and the placement take their numbers from cells(), so they agree with each
 * other. relayout() also fixes the widget's own height, and a resize leads back into it.
 * m_tileParent is the widget the cells are relative to: this one, or the content of the sideways
 * strip.
 */
#include "app/screens/home/tiles/dashboard_tiles_builder.h"

#include <algorithm>
#include <cmath>

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tiles/dashboard_tile.h"
#include "app/ui/loading.h"

#include <QScrollBar>
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {
// Room above the first tiles: the downward grid starts its columns here, while the strip moves its
// whole scroll area down by it.
constexpr double kTopPadding = 10;
}

DashboardTilesBuilder::DashboardTilesBuilder(std::shared_ptr<SecondaryHomeBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)) {
    // The lookup may find no bloc; then nothing is subscribed and the tile list stays empty.
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<SecondaryHomeBloc>(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_progress = new Loading(this);
    const FlavorConfig& flavor = FlavorConfig::instance();
    m_tileParent = this;
    if (flavor.tileScrollDirection == Qt::Horizontal) {
        m_strip = new QScrollArea(this);
        m_strip->setFrameShape(QFrame::NoFrame);
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of this widget but does not resize it, so relayout() has
        // to size it by hand.
        m_strip->setWidget(new QWidget);
        m_tileParent = m_strip->widget();
    } else {
        // Read only for the downward grid; the strip has no staggered form.
        m_staggered = flavor.useStaggeredTileBuilder;
    }
    if (m_bloc) {
        m_subscription = m_bloc->listen([this](const SecondaryHomeState& state) { showState(state); });
        // The present state is drawn as well, so a tile set that was loaded before this widget
        // existed still shows.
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
    // A missing or non-positive span becomes 2, which also keeps cells() from dividing by zero.
    return it == span.end() || it->second < 1 ? 2 : it->second;
}

double DashboardTilesBuilder::cellHeight() const { return UIHelper::getTileHeight(); }

// isHidden() tells the indicator's own state, whereas isVisible() would also be false whenever the
// window is not on screen.
bool DashboardTilesBuilder::showsProgress() const { return !m_progress->isHidden(); }

void DashboardTilesBuilder::showState(const SecondaryHomeState& state) {
    // Deletion waits for the event loop, since a tile may still be handling an event when the
    // state arrives. The list is cleared at once so that relayout() no longer touches the old
    // tiles.
    for (QWidget* tile : m_tiles) tile->deleteLater();
    m_tiles.clear();
    const auto* loaded = std::get_if<DashboardTilesLoaded>(&state);
    m_progress->setVisible(!loaded);
    if (loaded) {
        m_tiles.reserve(loaded->tiles.size());
        for (const TileModel& tile : loaded->tiles) {
            QWidget* widget = getDashboardTile(tile, m_tileParent);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            widget->show();
            m_tiles.push_back(widget);
        }
    }
    updateGeometry();
    relayout();
}

DashboardTilesBuilder::Cells DashboardTilesBuilder::cells(int width) const {
    Cells out;
    if (m_tiles.empty()) return out;
    const FlavorConfig& flavor = FlavorConfig::instance();
    const int lines = columns();
    // Gaps along the grid's direction and across it.
    const double along = flavor.verticalTileSpacing.value_or(0);
    const double across = flavor.horizontalTileSpacing.value_or(0);
    out.rects.reserve(m_tiles.size());
    if (m_strip) {
        // Sideways: the strip is one tile height high, shared by `lines` rows; the cells run in
        // columns, filled top to bottom.
        const double length = UIHelper::getTileWidth();
        // With a tile height of 150, two rows and a gap of 10, each row is (150 - 10) / 2 = 70
        // high.
        const double thickness = (cellHeight() - (lines - 1) * across) / lines;
        for (std::size_t i = 0; i < m_tiles.size(); ++i) {
            const int column = static_cast<int>(i) / lines;
            const int row = static_cast<int>(i) % lines;
            out.rects.emplace_back(column * (length + along), row * (thickness + across), length, thickness);
        }
        // Rounds up: five tiles in two rows need (5 + 1) / 2 = 3 columns, so the extent is three
        // lengths and two gaps.
        const int columnsUsed = static_cast<int>((m_tiles.size() + lines - 1) / lines);
        out.extent = {columnsUsed * length + (columnsUsed - 1) * along, cellHeight()};
        return out;
    }
    // A width of 400 with two columns and a gap of 10 gives cells 195 wide.
    const double cellWidth = (width - (lines - 1) * across) / lines;
    std::vector<double> bottoms(static_cast<std::size_t>(lines), kTopPadding);
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        double height = cellHeight();
        std::size_t column = i % static_cast<std::size_t>(lines);
        if (m_staggered) {
            // Tiles alternate between one and one and a half cells high (tall, short, short, tall, …),
            // each under the shortest column, so neighbouring columns stay offset.
            if (i % 4 == 0 || i % 4 == 3) height *= 1.5;
            // On a tie the leftmost column wins. With two columns, cells of 100 and no gap, tile 0
            // ends column 0 at 160, tiles 1 and 2 take column 1 to 210, and tile 3 returns to
            // column 0.
            column =
                static_cast<std::size_t>(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
        } else if (column == 0 && i > 0) {
            // A fixed grid starts each row below the whole row before it.
            std::fill(bottoms.begin(), bottoms.end(), *std::max_element(bottoms.begin(), bottoms.end()));
        }
        // The exact comparison works because an unused column still holds kTopPadding itself; its
        // first tile gets no gap above.
        const double top = bottoms[column] == kTopPadding ? kTopPadding : bottoms[column] + along;
        out.rects.emplace_back(static_cast<double>(column) * (cellWidth + across), top, cellWidth, height);
        bottoms[column] = top + height;
    }
    out.extent = {static_cast<double>(width), *std::max_element(bottoms.begin(), bottoms.end())};
    return out;
}

int DashboardTilesBuilder::heightForWidth(int width) const {
    if (showsProgress()) return m_progress->sizeHint().height();
    if (m_tiles.empty()) return 0;
    if (m_strip) {
        // The strip's scroll bar goes below the tiles, not over them.
        const bool overflows = cells(width).extent.width() > width;
        const int bar = overflows ? m_strip->horizontalScrollBar()->sizeHint().height() : 0;
        return static_cast<int>(std::ceil(kTopPadding + cellHeight())) + bar;
    }
    return static_cast<int>(std::ceil(cells(width).extent.height()));
}

QSize DashboardTilesBuilder::sizeHint() const { return {width(), heightForWidth(width())}; }

QRectF DashboardTilesBuilder::cellRect(int index) const {
    // An index outside the list gives a null rectangle.
    const Cells laid = cells(width());
    return index >= 0 && index < static_cast<int>(laid.rects.size())
               ? laid.rects[static_cast<std::size_t>(index)]
               : QRectF();
}

// setFixedHeight() can cause a resize event that enters this method again. The nested call works
// from the same width and gets the same height, so it goes no deeper.
void DashboardTilesBuilder::relayout() {
    if (showsProgress()) {
        const QSize hint = m_progress->sizeHint();
        m_progress->setGeometry(QRect(QPoint((width() - hint.width()) / 2, 0), hint));
    }
    setFixedHeight(heightForWidth(width()));
    const Cells laid = cells(width());
    if (m_strip) {
        m_strip->setGeometry(0, static_cast<int>(kTopPadding), width(),
                             height() - static_cast<int>(kTopPadding));
        m_strip->setVisible(!m_tiles.empty());
        // An empty set leaves the extent at QSizeF's invalid -1 by -1, which is raised to 0 by 0
        // here.
        m_tileParent->resize(laid.extent.toSize().expandedTo({0, 0}));
    }
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        // cells() returns one rectangle per tile, so the index is valid. Rounding goes outwards,
        // so fractional cells leave no gap between neighbours.
        const QRect cell = laid.rects[i].toAlignedRect();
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
