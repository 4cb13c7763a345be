/*
 * Lays out a thumbnail beside a title and a button, and opens a player screen when the button is
 * pressed. The screen comes from one factory shared by all cards, which is looked up at the press,
 * so a card may be built before the factory is set.
 */
#include "app/ui/youtube_card.h"

#include "app/helpers/page_route.h"
#include "app/helpers/text_style.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

namespace {
// The function-local static is built on first use, so setting the factory does not depend on the
// order in which static objects start up. The reference lets the setter and the cards reach the
// same object.
YoutubeCard::PlayerFactory& playerFactory() {
    static YoutubeCard::PlayerFactory factory;
    return factory;
}

QLabel* playIcon() {
    auto* icon = new QLabel;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    // Painting ends before the label takes the pixmap, so no painter is still active on it when it
    // is shared.
    painter.end();
    icon->setPixmap(pixmap);
    return icon;
}
}  // namespace

// Takes effect for existing cards too; an empty factory makes their buttons do nothing.
void YoutubeCard::setPlayerFactory(PlayerFactory factory) { playerFactory() = std::move(factory); }

YoutubeCard::YoutubeCard(const QString& link, const QString& title, QWidget* parent)
    : QWidget(parent), m_link(link), m_title(title) {
    setObjectName(QStringLiteral("youtubeCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 7, 10, 7);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("youtubeCardBody"));
    // Asks Qt to paint the style sheet's background and border on this bare QWidget. The rule
    // below selects by object name, which keeps the border off the child widgets.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral(
        "#youtubeCardBody { background: white; border: 1px solid #D4D4D4; border-radius: 12px; }"));
    card->setFixedHeight(130);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    m_thumbnail = new ImageBuilder({.photo = UIHelper::getThumbnail(m_link),
                                    .fit = BoxFit::fill,
                                    .placeholderFit = BoxFit::contain,
                                    .radius = 7},
                                   card);
    m_thumbnail->setMaximumWidth(170);
    m_thumbnail->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Stretch 2 against the column's 3: of 310 px to share, about 124 go to the thumbnail and 186
    // to the text. Once the share would pass 170 px, the maximum width holds and the column takes
    // the rest.
    row->addWidget(m_thumbnail, 2);
    auto* column = new QVBoxLayout;
    auto* heading = new QLabel(m_title, card);
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At most two lines: the font is set directly so the line height is known here.
    heading->setFont(TextStyle{QColor(0x33, 0x33, 0x33), 15, 700}.font());
    // Sets the colour alone, so the font set above remains the one measured for the height limit.
    heading->setStyleSheet(QStringLiteral("color: #333333;"));
    heading->setMaximumHeight(2 * QFontMetrics(heading->font()).lineSpacing());
    column->addWidget(heading);
    // The stretch takes the spare height and pushes the button to the bottom; the fixed spacing
    // keeps a 10 px gap when a long title leaves none.
    column->addStretch();
    column->addSpacing(10);
    m_watch = new PrimaryButton({.onPressed =
                                     [this] {
                                         if (!playerFactory()) return;
                                         moveTo(
                                             this, [this] { return playerFactory()(m_link, m_title); },
                                             QStringLiteral("player"));
                                     },
                                 .text = QStringLiteral("Watch"),
                                 .leading = playIcon(),
                                 .isFullWidth = true,
                                 .fontSize = 16},
                                card);
    column->addWidget(m_watch);
    row->addLayout(column, 3);
}

QString YoutubeCard::thumbnailAddress() const { return UIHelper::getThumbnail(m_link); }

}  // namespace app
