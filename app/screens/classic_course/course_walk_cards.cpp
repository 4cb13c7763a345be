/*
 * Builds the tiles used to walk from subjects to topics and concepts. Both card types hand their
 * tap action to the base frame and assemble their content from two shared helpers, one for the
 * name and one for the picture. The layout is fixed at construction, so a change of data or look
 * needs a new card.
 */
#include "app/screens/classic_course/course_walk_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/image_builder.h"

namespace app {
namespace {

QLabel* walkName(const QString& text, bool bold, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"walkName"_qs);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(14);
    font.setBold(bold);
    label->setFont(font);
    // Limits the label to two lines plus 2 pixels of slack: a line spacing of 17 gives 17 * 2 + 2
    // = 36. Longer wrapped names are cut off there, so they cannot stretch the tile.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
    return label;
}

// A positive side gives a fixed square. With 0 the picture has no fixed size and follows a 4:3
// ratio, leaving its size to the layout.
ImageBuilder* walkPicture(const QString& address, int side, double radius, QWidget* parent) {
    ImageBuilder::Params params;
    params.photo = address;
    params.fit = BoxFit::contain;
    params.radius = radius;
    if (side > 0) {
        params.width = side;
        params.height = side;
    } else {
        params.aspectRatio = 4.0 / 3.0;
    }
    auto* image = new ImageBuilder(std::move(params), parent);
    if (side > 0) image->setFixedSize(side, side);
    return image;
}

}  // namespace

SubjectCard::SubjectCard(const QString& picture, const QString& name, std::function<void()> onTap,
                         QWidget* parent)
    : CardFrame(parent), m_name(name) {
    setOnTap(std::move(onTap));
    setObjectName(u"SubjectCard"_qs);
    // Qt style sheets write the namespace separator as two dashes. Naming the class keeps the
    // border off the labels and pictures inside the card.
    setStyleSheet(
        u"app--SubjectCard { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"_qs);
    auto* column = new QVBoxLayout(this);
    // The margin of 1 leaves room for the border, which the picture would otherwise cover.
    column->setContentsMargins(1, 1, 1, 6);
    column->addWidget(walkPicture(picture, 0, 8, this), 3);
    column->addWidget(walkName(name, false, Qt::AlignCenter, this), 1);
}

TopicCard::TopicCard(const QString& name, const QString& picture, std::function<void()> onTap, bool grid,
                     QWidget* parent)
    : CardFrame(parent), m_name(name) {
    setOnTap(std::move(onTap));
    setObjectName(u"TopicCard"_qs);
    setStyleSheet(u"app--TopicCard { background: white; border-bottom: 1px solid #EEEEEE; }"_qs);
    if (grid) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(walkPicture(picture, 80, 8, this), 0, Qt::AlignHCenter);
        column->addWidget(walkName(name, true, Qt::AlignCenter, this));
        // A widget can hold only one layout, so the grid look must end before the row layout is
        // created.
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    // A radius of 25 is half the side of 50, which turns the square into a circle.
    row->addWidget(walkPicture(picture, 50, 25, this));
    // The name takes all the spare width, which pushes the arrow to the right edge.
    row->addWidget(walkName(name, true, Qt::AlignLeft | Qt::AlignVCenter, this), 1);
    auto* arrow = new QLabel(this);
    arrow->setPixmap(style()->standardIcon(QStyle::SP_ArrowForward).pixmap(18, 18));
    row->addWidget(arrow);
}

}  // namespace app
