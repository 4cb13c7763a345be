/*
 * Draws a note category as a bordered row and opens the page of its PDFs when tapped. The
 * constructor stores the category and shows its name, and the release handler builds the route
 * from that same stored category, so the page opened is the one named on the tile.
 */
#include "app/screens/study_material/notes2_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/text_style.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/study_material_routes.h"

namespace app {

Notes2Tile::Notes2Tile(Notes2CategoryData category, QWidget* parent)
    : QWidget(parent), m_category(std::move(category)) {
    setObjectName(u"Notes2Tile"_qs);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 5);
    auto* box = new QWidget(this);
    box->setObjectName(u"notes2TileBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        u"#notes2TileBox { background: white; border: 1px solid #D4D4D4; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    auto* picture = new QLabel(box);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::contentPdf(), QSize(40, 40)));
    row->addWidget(picture);
    // Reads m_category because the parameter has been moved from. A missing name gives an empty
    // label.
    auto* name = new QLabel(QString::fromStdString(m_category.category.value_or(std::string())), box);
    name->setObjectName(u"notes2TileName"_qs);
    // A long name wraps onto more lines.
    name->setWordWrap(true);
    name->setFont(TextStyle{Qt::black, 15, 600}.font());
    row->addWidget(name, 1);
}

void Notes2Tile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Only a left button released inside the tile counts, so a press dragged off it opens nothing.
    // The position and rect() are both in the tile's own coordinates.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    navigate(this, Notes2PdfsByCategoryRoute{
                       .category = QString::fromStdString(m_category.category.value_or(std::string())),
                       .showAppBar = true});
}

}  // namespace app
