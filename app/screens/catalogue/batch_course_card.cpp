/*
 * Draws a course or folder as a batch card and routes its taps. BatchCardFacts::of first reduces
 * the record to display facts, and the build methods then choose rows, colours and buttons from
 * those facts and the Look given by the subclass. The card is built once, in the constructor, so
 * later changes to a record are not picked up. Card taps and most buttons go to
 * FolderCourseHelper::open, while the seat button starts a purchase directly.
 */
#include "app/screens/catalogue/batch_course_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/image_builder.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// A value with no text becomes an empty string, so the callers below need no separate test for a
// missing field.
QString batchText(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

// %1 appears twice so that the text and the border get the same ink; %2 is the corner radius. In
// kFilled the only placeholder, %1, is the radius.
const QString kOutlined =
    u"QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: %2px; "
    "padding: 8px 12px; font-weight: 600; }"_qs;
const QString kFilled =
    u"QPushButton { background: black; color: white; border: none; border-radius: %1px; padding: 8px 12px; "
    "font-weight: 600; }"_qs;

// A price tag: a pointed label with its hole.
QPixmap tagIcon(const QColor& color) {
    QPixmap icon(14, 14);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The left corners are cut, from (5, 1) to (1, 4) and from (5, 13) to (1, 10), which gives the
    // pointed end. The hole is painted white over the shape and not cut out, so the background
    // does not show through it.
    const QPointF outline[] = {{1, 4}, {5, 1}, {13, 1}, {13, 13}, {5, 13}, {1, 10}};
    painter.drawPolygon(outline, 6);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(5, 7), 1.5, 1.5);
    return icon;
}

}  // namespace

BatchCardFacts BatchCardFacts::of(const AllCourseData& course, bool knowsOffline) {
    BatchCardFacts facts;
    // As the default tile, and a price before tax of blanks counts as none here.
    facts.priceText = batchText(course.priceWithoutGst).trimmed().isEmpty()
                          ? batchText(course.price)
                          : FolderLevelCourseTile::shownPrice(course);
    facts.currencySign =
        Strings::rupeeSymbol(QString::fromStdString(course.currency.value_or(std::string())));
    facts.bought = AllCourseData::isOn(course.isPaid);
    // The flag counts only for a card that knows classroom batches; for the others the same record
    // gives false and the normal layout.
    facts.offline = knowsOffline && AllCourseData::isOn(course.offlineFlag);
    // A missing list price is no discount.
    const QString mrp = batchText(course.mrp);
    // Needs priceText, so it comes after the price is chosen. The two helpers take their arguments
    // in opposite order, list price first here and price first below. Both are strings, so the
    // compiler would not notice a swap. discountPercent stays empty without a discount.
    facts.discount = UIHelper::isDiscoutValid(mrp, facts.priceText);
    if (facts.discount) facts.discountPercent = UIHelper::calculateDiscountPercentage(facts.priceText, mrp);
    return facts;
}

// m_facts reads m_params.course and not the moved-from parameter. That works because members are
// initialised in the order of their declaration, so m_params must stay declared before m_facts.
BatchCourseCard::BatchCourseCard(Params params, Look look, QWidget* parent)
    : QFrame(parent),
      m_params(std::move(params)),
      m_look(look),
      m_facts(BatchCardFacts::of(m_params.course, look.knowsOffline)) {
    platform::Pressable::attach(
        this, [this] { FolderCourseHelper::open(this, m_params.course, m_params.initialParentId); });
    buildBatchCard();
}

void BatchCourseCard::buildBatchCard() {
    const AllCourseData& course = m_params.course;
    setObjectName(u"batchCourseCard"_qs);
    setCursor(Qt::PointingHandCursor);
    const bool dark = m_facts.offline;
    // The two-string arg call fills %1 and %2 in one pass, and the next call fills %3. Labels and
    // rows are made transparent so that the dark background of an offline card shows behind them.
    setStyleSheet(
        QStringLiteral("#batchCourseCard { background: %1; border: 1px solid %2; border-radius: %3px; } "
                       "#batchCourseCard QLabel, #batchCourseCard #batchRow { background: transparent; }")
            .arg(dark ? u"#1C1C1E"_qs : u"white"_qs, dark ? u"#1C1C1E"_qs : u"#E6E6E6"_qs)
            .arg(m_look.cardRadius));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    ImageBuilder::Params picture;
    picture.photo = batchText(course.courseThumbnail);
    picture.aspectRatio = 16.0 / 9.0;
    picture.radius = m_look.pictureRadius;
    column->addWidget(new ImageBuilder(picture, this));

    auto* name = new QLabel(batchText(course.courseName), this);
    name->setObjectName(u"batchTitle"_qs);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: %1;")
                            .arg(dark ? u"white"_qs : u"black"_qs));
    // Two lines at most, the rest cut with an ellipsis.
    const QFontMetrics metrics(name->font());
    // The text budget is 640 pixels, two lines of an assumed 320, whatever the real width of the
    // card. The height limit below still holds a narrower card to two lines: a line spacing of 20
    // gives 46 pixels.
    name->setText(metrics.elidedText(name->text(), Qt::ElideRight, 2 * 320));
    name->setMaximumHeight(metrics.lineSpacing() * 2 + 6);
    column->addWidget(name);

    // On a bought card the price row is never built, so priceLabel, mrpLabel, discountChip and
    // registrationChip all return null.
    if (!m_facts.bought) column->addWidget(buildPriceRow());
    column->addWidget(buildButtonRow());
}

QWidget* BatchCourseCard::buildPriceRow() {
    auto* box = new QWidget(this);
    box->setObjectName(u"batchRow"_qs);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString ink = m_facts.offline ? u"white"_qs : u"black"_qs;
    m_price = new QLabel(m_facts.currencySign + m_facts.priceText, box);
    m_price->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px; color: %1;").arg(ink));
    row->addWidget(m_price);
    if (m_facts.discount) {
        m_mrp = new QLabel(m_facts.currencySign + batchText(m_params.course.mrp), box);
        QFont struck = m_mrp->font();
        struck.setStrikeOut(true);
        m_mrp->setFont(struck);
        m_mrp->setStyleSheet(u"color: #8A8A8A;"_qs);
        row->addWidget(m_mrp);
        // An offline card shows the struck list price without this chip, as the registration chip
        // takes its place in the row.
        if (!m_facts.offline) {
            m_chip =
                new QLabel(UIHelper::discountText(m_facts.priceText, batchText(m_params.course.mrp)), box);
            m_chip->setStyleSheet(
                u"background: #E8F5E9; color: #2E7D32; border-radius: 10px; padding: 2px 8px; font-size: 12px;"_qs);
            row->addWidget(m_chip);
        }
    }
    if (m_facts.offline) {
        // Without a discount the chip goes to the far end of the row.
        if (!m_facts.discount) row->addStretch(1);
        auto* chip = new QWidget(box);
        chip->setObjectName(u"registrationChip"_qs);
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(u"#registrationChip { background: #FFF3E0; border-radius: 10px; }"_qs);
        auto* inside = new QHBoxLayout(chip);
        inside->setContentsMargins(8, 2, 8, 2);
        inside->setSpacing(4);
        auto* tag = new QLabel(chip);
        tag->setPixmap(tagIcon(QColor(0xE6, 0x51, 0x00)));
        inside->addWidget(tag);
        m_registration = new QLabel(u"For registration"_qs, chip);
        m_registration->setStyleSheet(u"color: #E65100; font-size: 12px;"_qs);
        inside->addWidget(m_registration);
        row->addWidget(chip);
    }
    // The row gets exactly one stretch. An offline card without a discount already has it ahead of
    // the chip; in the other cases it goes here and packs the contents to the left.
    if (m_facts.discount || !m_facts.offline) row->addStretch(1);
    return box;
}

QWidget* BatchCourseCard::buildButtonRow() {
    auto* box = new QWidget(this);
    box->setObjectName(u"batchRow"_qs);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Only two button radii exist: the default card radius of 12 gives 6, and a card radius of 24
    // gives 20.
    const QString pill = QString::number(m_look.cardRadius > 20 ? 20 : 6);
    const QString outlineInk = m_facts.offline ? u"white"_qs : u"black"_qs;
    if (m_facts.offline) {
        row->addWidget(
            addButton(u"BOOK A SEAT"_qs, kOutlined.arg(u"#2F80ED"_qs, pill), &BatchCourseCard::bookSeat), 1);
        // Until the course is bought, the arrow is the button that leads to its page. It has no
        // stretch factor, so the seat button takes the spare width. A bought offline card still
        // offers the seat button.
        if (!m_facts.bought)
            row->addWidget(
                addButton(u"→"_qs, kOutlined.arg(outlineInk, pill), &BatchCourseCard::openCoursePage));
    } else {
        QPushButton* explore =
            addButton(u"Explore"_qs, kOutlined.arg(outlineInk, pill), &BatchCourseCard::openCoursePage);
        if (m_facts.bought) {
            row->addWidget(explore, 1);
        } else {
            // 3 against 6 gives "Explore" a third of the width the two buttons share; 1 against 1
            // gives equal halves.
            row->addWidget(explore, m_look.narrowExplore ? 3 : 1);
            // Despite its caption, this button opens the course page just as "Explore" does; it
            // does not start a purchase itself.
            row->addWidget(addButton(u"Buy Now"_qs, kFilled.arg(pill), &BatchCourseCard::openCoursePage),
                           m_look.narrowExplore ? 6 : 1);
        }
    }
    QWidget* share = UIHelper::buildShareWidget(false, batchText(m_params.course.id));
    share->setParent(box);
    row->addWidget(share, 0, Qt::AlignRight);
    return box;
}

QPushButton* BatchCourseCard::addButton(const QString& text, const QString& sheet,
                                        void (BatchCourseCard::*action)()) {
    // The button starts as a child of the card, and adding it to the row's layout moves it under
    // the row's box. Its caption also serves as object name and as the key for button(), so
    // changing a caption changes how callers find it. m_buttons follows the order of the calls,
    // which is the row order.
    auto* button = new QPushButton(text, this);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    connect(button, &QPushButton::clicked, this, action);
    m_buttons.push_back(button);
    return button;
}

QStringList BatchCourseCard::buttonTexts() const {
    QStringList texts;
    for (const QPushButton* button : m_buttons) texts << button->text();
    return texts;
}

QPushButton* BatchCourseCard::button(const QString& text) const {
    for (QPushButton* button : m_buttons)
        if (button->text() == text) return button;
    // Null means this card does not show that caption, for example "Buy Now" on a bought or
    // offline card.
    return nullptr;
}

// A course opens through the one gate every course open passes; a folder's buttons do nothing.
void BatchCourseCard::openCoursePage() {
    // Only the buttons have this guard. A tap on the card itself passes folders on to the helper
    // as well, so that is how a folder opens.
    if (!m_params.course.isCourse()) return;
    FolderCourseHelper::open(this, m_params.course, m_params.initialParentId);
}

void BatchCourseCard::bookSeat() {
    if (!m_params.course.isCourse()) return;
    // Goes straight to the purchase without opening the course page first.
    CourseCardActions::startPurchase(this, m_params.course);
}

void BatchCourseCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Only a left release inside the card counts, so dragging off cancels the tap. A button
    // accepts its own left clicks, so pressing one does not also arrive here.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    FolderCourseHelper::open(this, m_params.course, m_params.initialParentId);
}

}  // namespace app
