/*
 * Draws the tiles whose arrangement differs from TileCard's, with one widget class for several
 * layouts. The constructor, helped by makeStyledParts(), creates the decorations and child widgets
 * that m_layout needs and connects the tap to navigation. relayout() then computes the rectangles
 * for the current size, places the children and stores what is painted; paintEvent() draws the
 * boxes from those stored rectangles beneath the children. Parts a layout does not use stay null,
 * so a new layout has to be considered in each of these steps.
 */
#include "app/screens/home/tiles/other_layout_tile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/home/tile_navigation.h"
#include "app/screens/home/tiles/styled_frame.h"
#include "app/ui/tiles/home_card_arrow.h"
#include "app/ui/tiles/home_card_icon.h"
#include "app/ui/tiles/home_card_title.h"
#include "app/screens/route_from_data.h"
#include "platform/ui/responsive.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

using L = OtherLayout;
constexpr std::uint32_t kLayoutWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kLayoutBlack = 0xFF000000u;

const platform::Responsive& layoutScreen() { return platform::Responsive::instance(); }

// Width and height are limited separately, so the proportions may change: 80 by 40 in an area of
// 60 by 60 becomes 60 by 40.
QRectF layoutCentred(const QRectF& area, QSizeF size) {
    size = size.boundedTo(area.size());
    return {area.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

// Half a percent of the window on each side: 2 and 4 for a window of 400 by 800.
QRectF layoutFamilyPadded(const QRectF& r) {
    const double x = layoutScreen().widthPercent(0.5), y = layoutScreen().heightPercent(0.5);
    return r.adjusted(x, y, -x, -y);
}

// The tile is taken by value, so clearing the two fields affects only the copy handed to the icon.
TileModel layoutKindOnly(TileModel tile) {
    tile.remote.reset();
    tile.iconPath.reset();
    return tile;
}

// Keeps a tile without a path distinct from one whose path is empty.
std::optional<QString> layoutIconPath(const TileModel& tile) {
    return tile.iconPath ? std::optional<QString>(QString::fromStdString(*tile.iconPath)) : std::nullopt;
}

// The layouts whose title, icon and arrow come from makeStyledParts(). themeThree and lumcrest
// must stay listed, because relayout() uses their m_homeTitle without a null check. bostrevel
// reads a style too but builds its parts in the constructor.
bool isStyledLayout(L layout) {
    switch (layout) {
        case L::themeTwo:
        case L::themeThree:
        case L::themeFour:
        case L::themeFive:
        case L::themeEighteen:
        case L::kobrival:
        case L::brevanto:
        case L::lumcrest:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Positions 1 and 82 share a layout. For a position not listed, dashboardTileAt() falls back to
// the card of position 0.
std::optional<OtherLayout> otherLayoutAt(int position) {
    switch (position) {
        case 1:
        case 82:
            return L::themeTwo;
        case 2:
            return L::themeThree;
        case 3:
            return L::themeFour;
        case 4:
            return L::themeFive;
        case 15:
            return L::themeSixteen;
        case 16:
            return L::themeSeventeen;
        case 17:
            return L::themeEighteen;
        case 18:
            return L::kobrival;
        case 20:
            return L::bostrevel;
        case 21:
            return L::brevanto;
        case 22:
            return L::lumcrest;
        case 23:
            return L::ulbrosk;
        case 57:
            return L::caldemire;
        default:
            return std::nullopt;
    }
}

OtherLayoutTile::OtherLayoutTile(OtherLayout layout, TileModel tile, QWidget* parent)
    : QWidget(parent), m_layout(layout), m_tile(std::move(tile)) {
    platform::Pressable::attach(this, [this] { Q_EMIT tapped(); });
    // Indexed by the enum's numeric value, so the order has to follow OtherLayout and a new layout
    // needs a name here.
    static const char* const names[] = {"ThemeTwoTileCard",      "ThemeThreeTileCard", "ThemeFourTileCard",
                                        "ThemeFiveTileCard",     "ThemeSixteenTile",   "ThemeSeventeenTile",
                                        "ThemeEighteenTile",     "ThemeKobrivalTile",  "ThemeBrevantoTile",
                                        "ThemeLumcrestTileCard", "BostrevelTile",      "UlbroskTile",
                                        "CaldemireTile"};
    setObjectName(QString::fromUtf8(names[static_cast<int>(layout)]));
    setCursor(Qt::PointingHandCursor);
    const std::uint32_t primary = primaryColour();
    const QString title = QString::fromStdString(m_tile.title);
    // These layouts are finished after this call and fall to the default of the switch below. For
    // lumcrest the style is asked for without its own look.
    if (isStyledLayout(layout)) makeStyledParts(layout != L::lumcrest);
    switch (layout) {
        case L::themeSixteen:
            m_box = TileDecoration::rounded(20);
            m_box.borderColor = primary;
            m_box.borderWidth = 1;
            m_box.gradient = UIHelper::tileGradient(withOpacity(primary, 0.1), withOpacity(primary, 0.04));
            // The icon gets a copy of the tile without the remote flag and icon path, so it cannot
            // depend on either.
            m_icon = new HomeCardIcon(layoutKindOnly(m_tile), {}, this);
            m_plainTitle = plainText(kLayoutBlack, 14, QFont::DemiBold, Qt::AlignHCenter | Qt::AlignTop);
            break;
        case L::themeSeventeen:
            m_box = TileDecoration::rounded(5);
            m_box.gradient = TileGradient{{-1, 0}, {1, 0}, {0xFF284A87u, 0xFF203865u}, {}};
            // A second box, the panel behind the icon; it is painted after the gradient bar and so
            // lies over it.
            m_inner = TileDecoration::rounded(5);
            m_inner->fill = 0xFFFFDE3Bu;
            m_icon = new HomeCardIcon(m_tile, {.height = 40.0, .width = 40.0}, this);
            m_plainTitle = plainText(kLayoutWhite, 16, QFont::DemiBold, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case L::bostrevel: {
            m_style = styledTileStyle(m_tile, false);
            m_box = TileDecoration::rounded(20);
            // The gradient box is mostly covered by m_inner, which relayout() insets by 3, so the
            // gradient shows as a thin rim. The inner radius of 18 is a little smaller than the
            // outer 20 to follow that rim.
            m_box.gradient = TileGradient{{-1, -1}, {1, 1}, {0xFFEFB65Bu, 0xFFCF9AEDu, 0xFF103672u}, {}};
            m_inner = TileDecoration::rounded(18);
            m_inner->fill = 0xFF141821u;
            m_icon = new HomeCardIcon(m_tile, {.assetPath = layoutIconPath(m_tile)}, this);
            // A style without a text style acts like an empty one: the colour becomes black, and
            // the font size is passed on unset.
            const TileTextStyle text = m_style.textStyle.value_or(TileTextStyle{});
            m_homeTitle = new HomeCardTitle(title, text.color.value_or(kLayoutBlack), text.fontSize, this);
            break;
        }
        case L::ulbrosk:
            m_box = TileDecoration::rounded(10);
            m_box.fill = 0xFFFEF1EFu;
            m_box.borderColor = FlavorConfig::instance().secondaryColor;
            m_box.borderWidth = 1.5;
            m_icon = new HomeCardIcon(m_tile, {.height = 50.0, .width = 50.0}, this);
            m_plainTitle = plainText(kLayoutBlack, 16, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case L::caldemire:
            m_box = TileDecoration::rounded(10);
            m_box.shadows = {UIHelper::tileShadow(withOpacity(primary, 0.2))};
            // No title is made for this layout; the picture covers the whole box.
            m_icon = new HomeCardIcon(layoutKindOnly(m_tile), {.fit = BoxFit::cover}, this);
            break;
        default:
            break;
    }
    connect(this, &OtherLayoutTile::tapped, this, [this] {
        if (m_layout != L::ulbrosk) {
            TileNavigation::handleTilesNavigation(this, m_tile);
        } else if (m_tile.screen) {
            // Its own action: only a built-in tile's screen opens, with the app's page transition.
            const ScreenTarget target = *m_tile.screen;
            // This does not pass through TileNavigation, so neither the remote lookup nor the
            // setting for external addresses applies. A tile without a screen does nothing.
            routeOf(target).open(this);
        }
    });
}

// The style comes first, because the box, the text, the picture and the arrow are all derived from
// it.
void OtherLayoutTile::makeStyledParts(bool ownLook) {
    m_style = styledTileStyle(m_tile, ownLook);
    m_box = styledDecoration(m_style);
    if (m_layout == L::kobrival) {
        // Its border shows whatever the style hides: the style's width, else the thinnest line.
        m_box.borderColor = m_style.strokeColor.value_or(primaryColour());
        m_box.borderWidth = m_style.strokeRadius.value_or(0);
    }
    const TileTextStyle text = m_style.textStyle.value_or(TileTextStyle{});
    const QString title = QString::fromStdString(m_tile.title);
    // Stays unset unless the style or the layout names a size, and is then handed to HomeCardTitle
    // as it is.
    std::optional<double> size = text.fontSize;
    std::uint32_t colour = text.color.value_or(kLayoutBlack);
    switch (m_layout) {
        case L::themeTwo:
        case L::themeFive:
        case L::themeEighteen:
            size = text.fontSize.value_or(15);
            break;
        case L::themeThree:
            size = text.fontSize.value_or(15);
            colour = text.color.value_or(kLayoutWhite);
            break;
        case L::brevanto:
            // White replaces even a colour that the style names, unlike in themeThree, where white
            // is only the fallback.
            colour = kLayoutWhite;
            break;
        default:
            break;
    }
    m_homeTitle = new HomeCardTitle(title, colour, size, this);
    HomeCardIcon::Params picture{.assetPath = layoutIconPath(m_tile), .color = m_style.imageColor};
    // Drops the style's picture path and tint, leaving HomeCardIcon's own defaults.
    if (m_layout == L::themeEighteen) picture = {};
    // A square of 3 % of the window height: 24 for a window 800 high. The path and tint set above
    // are kept.
    if (m_layout == L::themeFive) picture.width = picture.height = layoutScreen().heightPercent(3);
    if (m_layout == L::lumcrest) {
        const double side = layoutScreen().isTablet() ? 100 : 60;
        // The whole set of parameters is replaced, so the style's tint is not carried over here.
        picture = {
            .assetPath = layoutIconPath(m_tile), .height = side, .width = side, .fit = BoxFit::contain};
    }
    m_icon = new HomeCardIcon(m_tile, picture, this);
    // These three layouts have no arrow whatever the style says; the others have one only if the
    // style shows it. m_arrow may therefore be null, which relayout() checks.
    const bool hasChevrons =
        m_layout != L::themeThree && m_layout != L::themeEighteen && m_layout != L::kobrival;
    if (hasChevrons && m_style.showArrow) {
        HomeCardArrow::Params arrow{.color = kLayoutBlack};
        if (m_layout == L::themeFour) arrow.hideSpacer = true;
        if (m_layout == L::themeFive) {
            arrow.size = 12;
            arrow.centerAligned = true;
        }
        if (m_layout == L::lumcrest) arrow.singleArrow = true;
        m_arrow = new HomeCardArrow(arrow, this);
    }
}

QLabel* OtherLayoutTile::plainText(std::uint32_t color, double sp, int weight, Qt::Alignment alignment) {
    // The tile is the label's parent and so deletes it.
    auto* label = new QLabel(QString::fromStdString(m_tile.title), this);
    label->setAlignment(alignment);
    styleTileText(label, color, sp, weight);
    return label;
}

void OtherLayoutTile::relayout() {
    const QRectF all = rect();
    // Skips parts this layout did not create, and rounds outwards to whole pixels so that
    // fractional areas cut nothing off.
    const auto place = [](QWidget* widget, const QRectF& area) {
        if (widget) widget->setGeometry(area.toAlignedRect());
    };
    const auto arrowSize = [this] { return m_arrow ? m_arrow->chevronSize() : 0.0; };
    QSizeF picture = m_icon ? m_icon->pictureSize() : QSizeF();
    // The whole tile by default; a layout with a smaller tap area narrows it in its own case.
    m_tapRect = all;
    switch (m_layout) {
        case L::themeTwo: {
            m_boxRect = layoutFamilyPadded(all);
            QRectF inner = m_boxRect;
            const QRectF pictureArea(inner.left(), inner.top() + 10, inner.width(), picture.height());
            place(m_icon, layoutCentred(pictureArea, picture));
            // The title gets what lies between picture and arrow. In a box 150 high with a picture
            // of 40 and an arrow of 12, the picture ends at 50 and the arrow starts at 128, so the
            // title has 55 to 123, or 63 to 115 after its inset of 8.
            double bottom = inner.bottom();
            if (m_arrow) {
                const double size = arrowSize();
                place(m_arrow, QRectF(inner.left(), inner.bottom() - 10 - size, inner.width() - 7, size));
                bottom -= 10 + size + 5;
            }
            place(m_homeTitle,
                  QRectF(QPointF(inner.left(), pictureArea.bottom() + 5), QPointF(inner.right(), bottom))
                      .adjusted(8, 8, -8, -8));
            break;
        }
        case L::themeThree: {
            m_boxRect = layoutFamilyPadded(all);
            // Measured at the width the title will really have, 8 less on each side. The 24 added
            // below is its inset of 12 above and below, so a title 20 high gives a band of 44.
            // Changing one of these numbers means changing the other.
            const double titleHeight = m_homeTitle->heightForWidth(static_cast<int>(m_boxRect.width() - 16));
            const double band = titleHeight + 24;
            m_inner = TileDecoration{};
            m_inner->fill = primaryColour();
            const double r = m_style.borderRadius.value_or(10);
            // The last two radii are the lower corners: the band ends at the bottom of the box,
            // while its upper edge runs straight across.
            m_inner->radii = {0, 0, r, r};
            m_innerRect = QRectF(m_boxRect.left(), m_boxRect.bottom() - band, m_boxRect.width(), band);
            place(m_homeTitle, m_innerRect.adjusted(8, 12, -8, -12));
            // The picture is centred in what the band leaves free, with 10 clear above and below.
            place(m_icon, layoutCentred(QRectF(QPointF(m_boxRect.left(), m_boxRect.top() + 10),
                                               QPointF(m_boxRect.right(), m_innerRect.top() - 10)),
                                        picture));
            break;
        }
        case L::themeFour: {
            m_boxRect = all;
            const QRectF inner = m_boxRect.adjusted(15, 0, -15, 0);
            // Text and picture share the width 5 to 3: of 160 the text column gets 100 and the
            // picture column 60.
            const double first = inner.width() * 5 / 8;
            const QRectF left(inner.left(), inner.top(), first, inner.height());
            const QRectF right(inner.left() + first, inner.top(), inner.width() - first, inner.height());
            double bottom = left.bottom();
            if (m_arrow) {
                const double size = arrowSize();
                place(m_arrow, QRectF(left.left(), left.bottom() - 20 - size, left.width(), size));
                // The title ends where the arrow begins; without an arrow it may use the full
                // column.
                bottom -= 20 + size;
            }
            place(m_homeTitle, QRectF(QPointF(left.left(), left.top() + 10), QPointF(left.right(), bottom)));
            // Shrunk to fit its column, then set against the right edge with 20 left below it.
            const QSizeF shown = picture.boundedTo(right.size());
            place(m_icon, QRectF(QPointF(right.right() - shown.width(), right.bottom() - 20 - shown.height()),
                                 shown));
            break;
        }
        case L::themeFive: {
            m_boxRect = layoutFamilyPadded(all);
            // The panel is limited to the box, since 30 % of the window can be more than a narrow
            // tile offers.
            const double panelWidth = std::min(layoutScreen().widthPercent(30), m_boxRect.width());
            const double panelHeight = 8 + picture.height() + 8;
            // The row is placed up from the bottom, and its height follows the picture plus 8
            // above and below, so a larger picture takes its room from the title.
            const QRectF row(m_boxRect.left(), m_boxRect.bottom() - 10 - panelHeight, m_boxRect.width(),
                             panelHeight);
            m_inner = TileDecoration{};
            m_inner->fill = 0x8A000000u;
            m_inner->radii = {0, 20, 20, 0};
            m_innerRect = QRectF(row.left(), row.top(), panelWidth, row.height());
            // The picture keeps 15 to the panel's right edge, the side with the rounded corners.
            place(m_icon, QRectF(QPointF(m_innerRect.right() - 15 - picture.width(), m_innerRect.top() + 8),
                                 picture));
            if (m_arrow) {
                // The arrow gets a square centred on the row's middle line, 7 from the right edge.
                const double box = layoutScreen().heightPercent(4);
                place(m_arrow, QRectF(row.right() - 7 - box, row.center().y() - box / 2, box, box));
            }
            place(m_homeTitle,
                  QRectF(QPointF(m_boxRect.left(), m_boxRect.top()), QPointF(m_boxRect.right(), row.top()))
                      .adjusted(8, 8, -8, -8));
            break;
        }
        case L::themeSixteen: {
            const double x = layoutScreen().widthPercent(0.5), y = layoutScreen().heightPercent(0.7);
            m_boxRect = all.adjusted(x, y, -x, -y);
            const double side = layoutScreen().heightPercent(6.5);
            // The icon has the upper two thirds and the title the rest: of a height of 120 they
            // get 80 and 40. The second height is found by subtraction, so the two always fill the
            // box.
            const QRectF top(m_boxRect.left(), m_boxRect.top(), m_boxRect.width(),
                             m_boxRect.height() * 2 / 3);
            const QRectF bottom(m_boxRect.left(), top.bottom(), m_boxRect.width(),
                                m_boxRect.height() - top.height());
            place(m_icon, layoutCentred(top, {side, side}));
            m_icon->setProperty("side", side);
            place(m_plainTitle, bottom.adjusted(4, 0, -4, -8));
            break;
        }
        case L::themeSeventeen: {
            const QRectF area = all.adjusted(0, 5, 0, -5);
            const double barWidth = std::min(layoutScreen().widthPercent(43), area.width() - 10);
            const double barHeight = layoutScreen().heightPercent(10);
            // At least 10, because the header starts 10 further left and would otherwise begin
            // outside the tile. For a tile 200 wide in a window of 400, the bar is 172 wide and
            // starts at 14, and the header starts at 4.
            const double left = std::max(10.0, (area.width() - barWidth) / 2);
            m_boxRect = QRectF(left, area.center().y() - barHeight / 2, barWidth, barHeight);
            // The header starts 10 before the bar and may be wider than it.
            const double headerWidth = std::min(layoutScreen().widthPercent(44), all.width() - (left - 10));
            const QRectF header(left - 10, area.center().y() - 30, headerWidth, 60);
            // Seven parts for the icon, one as a gap and seven for the title: a header 150 wide
            // splits into 70, 10 and 70.
            const double share = header.width() / 15;
            m_extraRect = QRectF(header.left(), header.top(), share * 7, 60);
            // paintEvent() draws the panel from m_innerRect, so the icon's area is copied there.
            m_innerRect = m_extraRect;
            place(m_icon, layoutCentred(m_extraRect.adjusted(8, 8, -8, -8), {40, 40}));
            place(m_plainTitle, QRectF(header.left() + share * 8, header.top(), share * 7, 60));
            break;
        }
        case L::themeEighteen: {
            m_boxRect = layoutFamilyPadded(all);
            // The title has the upper half. The picture is limited to the height of the lower half
            // and sits in its right corner, so the two cannot overlap.
            const double half = m_boxRect.height() / 2;
            place(m_homeTitle,
                  QRectF(m_boxRect.left(), m_boxRect.top(), m_boxRect.width(), half).adjusted(8, 8, -8, -8));
            const QSizeF shown = picture.boundedTo(QSizeF(m_boxRect.width(), half));
            place(m_icon, QRectF(QPointF(m_boxRect.right() - 10 - shown.width(),
                                         m_boxRect.bottom() - 8 - shown.height()),
                                 shown));
            break;
        }
        case L::kobrival: {
            m_boxRect = layoutFamilyPadded(all);
            // The width is counted in tenths. At 200 the title runs from 20 to 130 and the picture
            // is centred between 160 and 200, which leaves a gap between them.
            const double unit = m_boxRect.width() / 10;
            place(m_homeTitle,
                  QRectF(m_boxRect.left() + 20, m_boxRect.top(), unit * 7 - 30, m_boxRect.height()));
            place(m_icon, layoutCentred(QRectF(m_boxRect.left() + unit * 8, m_boxRect.top(), unit * 2,
                                               m_boxRect.height()),
                                        picture));
            break;
        }
        case L::brevanto: {
            m_boxRect = layoutFamilyPadded(all);
            const QRectF row = m_boxRect.adjusted(10, 0, -5, 0);
            const double first = row.width() * 5 / 8;
            place(m_homeTitle, QRectF(row.left(), row.top(), first, row.height()).adjusted(8, 8, -8, -8));
            QRectF column(row.left() + first, row.top() + 5, row.width() - first, row.height() - 5);
            if (m_arrow) {
                const double size = arrowSize();
                place(m_arrow, QRectF(column.left(), column.bottom() - 10 - size, column.width() - 7, size));
                // The column is cut at the arrow's top so that the picture is centred in the space
                // above it and not behind it.
                column.setBottom(column.bottom() - 10 - size);
            }
            place(m_icon, layoutCentred(column, picture));
            break;
        }
        case L::lumcrest: {
            m_boxRect = layoutFamilyPadded(all);
            // The 20 taken off is the title's inset of 10 on each side, and the 30 added is its
            // inset of 15 above and below; the three have to change together.
            const double titleHeight =
                m_homeTitle->heightForWidth(static_cast<int>(m_boxRect.width() - 20)) + 30;
            const QRectF row(m_boxRect.left(), m_boxRect.bottom() - titleHeight, m_boxRect.width(),
                             titleHeight);
            double titleRight = row.right();
            if (m_arrow) {
                const double box = layoutScreen().heightPercent(3);
                // The arrow's box is taken from the title's width so that the text does not run
                // under it. The arrow itself is 10 narrower than the box, which leaves that much
                // free at the right.
                titleRight -= box;
                const double size = layoutScreen().heightPercent(1.5);
                place(m_arrow, QRectF(row.right() - box, row.center().y() - size / 2, box - 10, size));
            }
            place(m_homeTitle, QRectF(QPointF(row.left(), row.top()), QPointF(titleRight, row.bottom()))
                                   .adjusted(10, 15, -10, -15));
            const QRectF pictureArea(QPointF(m_boxRect.left() + 8, m_boxRect.top() + 5),
                                     QPointF(m_boxRect.right(), row.top()));
            // Shrunk to the space above the title row, then placed at its left edge and centred in
            // height.
            const QSizeF shown = picture.boundedTo(pictureArea.size());
            place(m_icon,
                  QRectF(QPointF(pictureArea.left(), pictureArea.center().y() - shown.height() / 2), shown));
            break;
        }
        case L::bostrevel: {
            // In a window 800 high the box is 80 high on a tablet and 68 otherwise, but never
            // higher than the tile.
            const double height = layoutScreen().heightPercent(layoutScreen().isTablet() ? 10 : 8.5);
            m_boxRect = QRectF(all.left(), all.top(), all.width(), std::min(height, all.height()));
            m_tapRect = m_boxRect;  // only the icon box reacts to taps
            m_innerRect = m_boxRect.adjusted(3, 3, -3, -3);
            // The picture keeps its own width, limited to the inner box, and is given the box's
            // full height.
            place(m_icon, layoutCentred(m_innerRect, {picture.width(), m_innerRect.height()}));
            place(m_homeTitle, QRectF(QPointF(all.left(), m_boxRect.bottom() + 10), all.bottomRight()));
            break;
        }
        case L::ulbrosk: {
            m_boxRect = all.adjusted(6, 10, -6, 0);
            const QRectF row = m_boxRect.adjusted(8, 0, -8, 0);
            // A square of 60 at the left, centred in height. paintEvent() draws the tile image
            // into it, and the icon of 50 by 50 lies over it from the same corner.
            m_extraRect = QRectF(row.left(), row.center().y() - 30, 60, 60);
            place(m_icon, QRectF(m_extraRect.topLeft(), QSizeF(50, 50)));
            place(m_plainTitle, QRectF(QPointF(m_extraRect.right() + 10, row.top()), row.bottomRight()));
            break;
        }
        case L::caldemire:
            m_boxRect = all.adjusted(5, 5, -5, -5);
            place(m_icon, m_boxRect);
            break;
    }
    // Moving the children does not repaint the boxes, which are drawn from the rectangles just
    // changed.
    update();
}

void OtherLayoutTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void OtherLayoutTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The outer box is painted first because m_inner lies on top of it; child widgets are drawn by
    // Qt after this method.
    paintTileBox(painter, m_boxRect, m_box);
    if (m_inner) {
        // Names the layouts that set m_innerRect in relayout(); for another layout the empty
        // rectangle skips the drawing.
        const QRectF inner = m_layout == L::bostrevel || m_layout == L::themeThree ||
                                     m_layout == L::themeFive || m_layout == L::themeSeventeen
                                 ? m_innerRect
                                 : QRectF();
        if (!inner.isEmpty()) paintTileBox(painter, inner, *m_inner);
    }
    if (m_layout == L::ulbrosk) {
        const QPixmap icon = AssetHelper::pixmap(AssetHelper::tileIcon());
        // Measured in logical units, so an image made for a dense screen is not taken for a larger
        // one. It is only ever shrunk: 120 by 80 becomes 60 by 40, while a smaller one keeps its
        // size.
        QSizeF shown = icon.deviceIndependentSize();
        if (shown.width() > 60 || shown.height() > 60) shown.scale(60, 60, Qt::KeepAspectRatio);
        // The target is in logical units but the source rectangle is in the image's own pixels,
        // hence icon.rect() and not `shown`.
        painter.drawPixmap(QRectF(m_extraRect.topLeft(), shown), icon, QRectF(icon.rect()));
    }
}

void OtherLayoutTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_tapRect.contains(event->position())) Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace app
