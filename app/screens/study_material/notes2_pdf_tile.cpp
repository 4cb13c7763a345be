/*
 * Draws one notes PDF as a bordered card with its picture, title, share button, price and actions.
 * The constructor settles the layout from whether the item has an image and whether it is free.
 * bind then reuses the card for another PDF only if both answers and the action buttons stay the
 * same. The action row also relies on priceOf here to choose its buttons.
 */
#include "app/screens/study_material/notes2_pdf_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/strings.h"
#include "app/helpers/text_style.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/study_material/notes2_actions.h"
#include "app/ui/image_builder.h"

namespace app {
namespace {

QString pdfTileText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

}  // namespace

// Blanks around the number are dropped, then the entire text must parse: " 299 " gives 299, while
// a missing or empty price, "abc" or a number too large for long long gives none.
std::optional<long long> Notes2PdfTile::priceOf(const Notes2Pdfdata& item) {
    bool whole = false;
    const long long price = pdfTileText(item.price).trimmed().toLongLong(&whole);
    return whole ? std::optional<long long>(price) : std::nullopt;
}

// The purchase status is not looked at, so a bought PDF priced "299" still shows its price here
// while its actions offer the view button.
bool Notes2PdfTile::isFree(const Notes2Pdfdata& item) {
    const auto price = priceOf(item);
    return item.freeStatus == "1" || !price || *price <= 0;
}

// m_compact must be worked out from m_item, since `item` has been moved from by then. This works
// because the class declares m_item before m_compact, and members are initialized in that order.
Notes2PdfTile::Notes2PdfTile(Notes2Pdfdata item, int index, QWidget* parent)
    : QWidget(parent),
      m_item(std::move(item)),
      m_index(index),
      m_compact(pdfTileText(m_item.image).isEmpty()) {
    setObjectName(u"Notes2PdfTile"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 5);
    auto* box = new QWidget(this);
    box->setObjectName(u"notes2PdfTileBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box, which keeps the border and background off the labels inside it.
    box->setStyleSheet(
        u"#notes2PdfTileBox { background: white; border: 1px solid #D4D4D4; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    m_title = new QLabel(pdfTileText(m_item.title), box);
    m_title->setObjectName(u"notes2PdfTitle"_qs);
    m_title->setWordWrap(true);
    m_title->setFont(TextStyle{Qt::black, 14, 600}.font());
    // m_price stays null for a free PDF, and bind later reads that null as "laid out as free".
    if (!isFree(m_item)) {
        m_price = new QLabel(Strings::rupeeSymbol() + pdfTileText(m_item.price), box);
        m_price->setObjectName(u"notes2PdfPrice"_qs);
        m_price->setFont(TextStyle{Qt::black, 14, 700}.font());
    }
    // Filled here but placed further down: beside the picture on the compact row, below it
    // otherwise.
    m_heading = new QHBoxLayout;
    m_heading->addWidget(m_title, 1);
    makeShare();

    if (m_compact) {
        // With a line spacing of 17 pixels, for example, the title gets at most 34.
        m_title->setMaximumHeight(2 * QFontMetrics(m_title->font()).lineSpacing());  // two lines at most
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel(box);
        picture->setPixmap(AssetHelper::pixmap(AssetHelper::dailyQuizContent(), QSize(56, 56)));
        row->addWidget(picture, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        text->addLayout(m_heading);
        if (m_price) text->addWidget(m_price);
        row->addLayout(text, 1);
        column->addLayout(row);
    } else {
        m_picture = new ImageBuilder({.photo = pdfTileText(m_item.image), .aspectRatio = 16.0 / 9.0}, box);
        m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column->addWidget(m_picture);
        column->addLayout(m_heading);
        if (m_price) column->addWidget(m_price);
    }
    m_actions = new Notes2Actions(m_item, box);
    column->addWidget(m_actions);
}

// The link is handed over when the share widget is built, so bind has to call this again for each
// new PDF.
void Notes2PdfTile::makeShare() {
    QWidget* share = UIHelper::buildShareWidget(false, pdfTileText(m_item.pdfLink));
    share->setProperty("shareType", u"20"_qs);
    UIHelper::placeShareWidget(m_heading, m_share, share, Qt::AlignTop);
}

// The checks come before any change to the tile. The actions are bound last among them because
// success there already takes in the new PDF: returning false after that would leave buttons
// acting on a PDF other than the one shown. They get a copy, as the item is still needed below.
bool Notes2PdfTile::bind(Notes2Pdfdata item, int index) {
    if (pdfTileText(item.image).isEmpty() != m_compact || isFree(item) != !m_price) return false;
    if (!m_actions->bind(item)) return false;
    m_item = std::move(item);
    m_index = index;
    m_title->setText(pdfTileText(m_item.title));
    if (m_price) m_price->setText(Strings::rupeeSymbol() + pdfTileText(m_item.price));
    if (m_picture) m_picture->showNewPhoto(pdfTileText(m_item.image));
    makeShare();
    return true;
}

}  // namespace app
