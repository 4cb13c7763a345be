/*
 * Shows one tile as a row with a picture part on the left and a text part on the right, drawn from
 * a TileCardLook. The constructor creates the child widgets the look asks for but gives them no
 * geometry. relayout() places them on each resize, and paintEvent() draws the boxes behind them.
 * Both start from the same nested rectangles, padding first and then margins, so children and
 * painted boxes stay aligned. A tap is announced through the tapped signal, which opens the tile's
 * destination.
 */
#include "app/screens/home/tiles/tile_card.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/helpers/asset_helper.h"
#include "app/screens/home/tile_navigation.h"
#include "app/ui/tiles/home_card_arrow.h"
#include "app/ui/tiles/home_card_icon.h"
#include "app/ui/tiles/home_card_title.h"
#include "platform/ui/responsive.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

const platform::Responsive& cardScreen() { return platform::Responsive::instance(); }

// The type icon shows the kind's picture whatever the tile's own picture is.
TileModel cardKindOnly(TileModel tile) {
    tile.remote.reset();
    tile.iconPath.reset();
    return tile;
}

}  // namespace

// Both arguments are moved into members, so the body must read m_tile and m_look, not the
// parameters.
TileCard::TileCard(TileModel tile, TileCardLook look, QWidget* parent)
    : QWidget(parent), m_tile(std::move(tile)), m_look(std::move(look)) {
    setObjectName(m_look.member);
    setCursor(Qt::PointingHandCursor);
    HomeCardIcon::Params picture;
    // relayout() uses m_icon without a null check, so each Picture value needs a case that creates
    // the icon.
    switch (m_look.picture) {
        case TileCardLook::Picture::typeIcon:
            // A share of the window height is set by relayout(); the 5.5 % default bounds it.
            if (!m_look.pictureSidePercent) picture.width = picture.height = m_look.pictureSide;
            m_icon = new HomeCardIcon(cardKindOnly(m_tile), picture, this);
            break;
        case TileCardLook::Picture::homeCardIcon:
            m_icon = new HomeCardIcon(m_tile, picture, this);
            break;
        case TileCardLook::Picture::styled:
            picture.assetPath = m_look.styledAsset;
            picture.color = m_look.pictureTint;
            m_icon = new HomeCardIcon(m_tile, picture, this);
            break;
    }
    const QString title = QString::fromStdString(m_tile.title);
    // Exactly one of the two title widgets is created, and relayout() relies on that: with no
    // m_homeTitle it goes straight to m_plainTitle.
    if (m_look.title == TileCardLook::Title::homeCard) {
        m_homeTitle = new HomeCardTitle(title, m_look.titleColor, m_look.titleSize, this);
    } else {
        m_plainTitle = new QLabel(title, this);
        m_plainTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (m_look.chevrons == TileCardLook::Chevrons::homeCardArrow)
        m_arrow = new HomeCardArrow({.color = m_look.chevronColor, .size = m_look.chevronSize}, this);
    connect(this, &TileCard::tapped, this, [this] { TileNavigation::handleTilesNavigation(this, m_tile); });
    platform::Pressable::attach(this, [this] { Q_EMIT tapped(); });
}

// Percentages are read from the screen on each call, so nothing is cached: in a 1000 by 800 window
// the family padding is 5 at the sides and 4 above and below.
QMarginsF TileCard::outerPadding() const {
    switch (m_look.padding) {
        case TileCardLook::Padding::none:
            return {};
        case TileCardLook::Padding::five:
            return {5, 5, 5, 5};
        case TileCardLook::Padding::family: {
            const double x = cardScreen().widthPercent(0.5), y = cardScreen().heightPercent(0.5);
            return {x, y, x, y};
        }
        case TileCardLook::Padding::onePercent: {
            const double x = cardScreen().widthPercent(1), y = cardScreen().heightPercent(1);
            return {x, y, x, y};
        }
    }
    return {};
}

QRectF TileCard::paddedArea() const { return QRectF(rect()).marginsRemoved(outerPadding()); }
QRectF TileCard::baseBox() const { return paddedArea().marginsRemoved(m_look.baseMargins); }
QRectF TileCard::tileBox() const { return paddedArea().marginsRemoved(m_look.boxMargins); }
// With rowOnBase the box itself is not painted, but its margins still inset the row, this time
// from the base box.
QRectF TileCard::rowArea() const {
    return m_look.rowOnBase ? baseBox().marginsRemoved(m_look.boxMargins) : tileBox();
}

void TileCard::relayout() {
    const QRectF row = rowArea();
    // The shares are weights, not percentages: 3 and 5 on a row 160 wide give the picture 60 and
    // the text the remaining 100.
    const double total = m_look.pictureShare + m_look.textShare;
    const double pictureWidth = row.width() * m_look.pictureShare / total;
    const QRectF picturePart(row.left(), row.top(), pictureWidth, row.height());
    const QRectF textPart(row.left() + pictureWidth, row.top(), row.width() - pictureWidth, row.height());

    const double side = m_look.pictureSidePercent ? cardScreen().heightPercent(*m_look.pictureSidePercent)
                                                  : m_look.pictureSide;
    QSizeF pictureBox =
        m_look.picture == TileCardLook::Picture::typeIcon ? QSizeF(side, side) : m_icon->pictureSize();
    // Width and height are limited separately, so the proportions can change: a 60 by 60 picture
    // in a part 50 by 80 gets 50 by 60.
    pictureBox = pictureBox.boundedTo(picturePart.size());
    m_icon->setGeometry(
        QRectF(picturePart.center() - QPointF(pictureBox.width() / 2, pictureBox.height() / 2), pictureBox)
            .toAlignedRect());

    // The text part: a 5 high gap, the title centred between flexible spaces, the chevrons at the
    // bottom right (7 from the right, 10 from the bottom).
    double bottom = textPart.bottom();
    if (m_arrow) {
        const double size = m_look.chevronSizePercent ? cardScreen().heightPercent(*m_look.chevronSizePercent)
                                                      : m_arrow->chevronSize();
        // With the text part spanning 0 to 100 down and a size of 12, this row runs from 78 to 90.
        // The title then ends at 70 after its inset of 8, and starts at 13 from the 5 gap plus 8.
        const QRectF arrowRow(textPart.left(), textPart.bottom() - 10 - size, textPart.width() - 7, size);
        m_arrow->setGeometry(arrowRow.toAlignedRect());
        bottom = arrowRow.top();
    }
    const QRectF titleArea =
        QRectF(QPointF(textPart.left(), textPart.top() + 5), QPointF(textPart.right(), bottom))
            .adjusted(8, 8, -8, -8);
    if (m_homeTitle) {
        m_homeTitle->setGeometry(titleArea.toAlignedRect());
    } else {
        // The text scale follows the window class.
        styleTileText(m_plainTitle, m_look.titleColor, m_look.titleSize.value_or(17), QFont::DemiBold);
        m_plainTitle->setGeometry(titleArea.toAlignedRect());
    }
    // Moving the children does not repaint the card's own boxes, so a relayout without a resize
    // needs this.
    update();
}

void TileCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt delivers a resize before a widget is first shown, which is how the children get their
    // first geometry.
    relayout();
}

void TileCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painting order is stacking order: base, box, picture panel, then background picture, with
    // the child widgets above them all.
    if (m_look.base) paintTileBox(painter, baseBox(), *m_look.base);
    if (!m_look.rowOnBase) paintTileBox(painter, tileBox(), m_look.box);
    const QRectF row = rowArea();
    // This split must match the one in relayout(), or the panel and background would drift away
    // from the icon.
    const double pictureWidth = row.width() * m_look.pictureShare / (m_look.pictureShare + m_look.textShare);
    const QRectF picturePart(row.left(), row.top(), pictureWidth, row.height());
    if (m_look.picturePanel)
        paintTileBox(painter, picturePart.marginsRemoved(m_look.picturePanelMargins), *m_look.picturePanel);
    if (!m_look.pictureBackground.isEmpty()) {
        const QPixmap background = AssetHelper::pixmap(m_look.pictureBackground);
        // The target is in logical units and the source in pixels, so a 200 pixel image at ratio 2
        // is shown 100 wide, or squeezed to fit a smaller picture part.
        QSizeF shown = background.deviceIndependentSize().boundedTo(picturePart.size());
        painter.drawPixmap(
            QRectF(picturePart.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), background,
            QRectF(background.rect()));
    }
}

void TileCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace app
