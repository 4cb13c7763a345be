/*
 * Draws one catalogue item as a tile and opens it through FolderCourseHelper. The constructor
 * creates only the parts the item needs, so a label pointer left null means that part is absent.
 * pricesOf works out the texts of the price row, and shapeOf reduces the set of parts to a number.
 * bind compares those numbers, then either refills the existing labels or refuses, so a list can
 * reuse tiles without rebuilding their layout.
 */
#include "app/screens/catalogue/folder_level_course_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/ui/image_builder.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// A missing value becomes an empty string, which the price code treats as no price.
QString textOrEmpty(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

// Spaces around the number are ignored. Text that does not parse as a whole gives the fallback: "
// 499 " is 499, while an empty text or "1,299" is not a number here.
double numberOr(const QString& text, double fallback) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}

}  // namespace

QString FolderLevelCourseTile::shownPrice(const AllCourseData& course) {
    const QString beforeTax = textOrEmpty(course.priceWithoutGst);
    if (!beforeTax.isEmpty() && beforeTax != u"-1"_qs) return beforeTax;
    return textOrEmpty(course.price);
}

// With price "590", priceWithoutGst "500" and mrp "1000", the price text is the currency sign and
// "500". If isDiscoutValid accepts 1000 against 500, the struck text is the sign and "1000", and
// the chip is worked out from the same pair.
FolderLevelCourseTile::Prices FolderLevelCourseTile::pricesOf(const AllCourseData& course) {
    Prices texts;
    const QString shown = shownPrice(course);
    const QString sign =
        Strings::rupeeSymbol(QString::fromStdString(course.currency.value_or(std::string())));
    // The full price decides whether a price is shown, though the text may be the one before tax.
    // A price of "0" or one that is no number leaves it unset.
    if (numberOr(textOrEmpty(course.price), 0) > 0) texts.price = sign + shown;
    const QString mrp = textOrEmpty(course.mrp);
    if (UIHelper::isDiscoutValid(mrp, shown)) {
        texts.discount = true;
        // The discount flag stays on even when this text is empty, so the label still exists and
        // the shape does not change.
        texts.mrp = numberOr(mrp, 0) > 0 ? sign + mrp : QString();
        texts.chip = UIHelper::discountText(shown, mrp);
    }
    return texts;
}

// Each part has its own bit: 1 badge, 2 paid, 4 price, 8 discount. An unpaid item with badge,
// price and discount gives 1 + 4 + 8 = 13. A paid one skips the prices and gives 2 or 3.
int FolderLevelCourseTile::shapeOf(const AllCourseData& course) {
    const bool paid = AllCourseData::isOn(course.isPaid);
    const Prices texts = paid ? Prices{} : pricesOf(course);
    return (AllCourseData::isOn(course.gifDisplay) ? 1 : 0) | (paid ? 2 : 0) | (texts.price ? 4 : 0) |
           (texts.discount ? 8 : 0);
}

bool FolderLevelCourseTile::bind(AllCourseData course) {
    // Compared before anything changes, so a refusal leaves the tile intact. Going from 12 (price
    // and discount) to 4 (price only) is refused, as the struck label and chip would have no
    // place. Equal shapes also mean the badge needs no update.
    if (shapeOf(course) != shapeOf(m_params.course)) return false;
    m_params.course = std::move(course);
    // The argument has been moved from, so the rest reads the stored course.
    const AllCourseData& shown = m_params.course;
    m_thumbnail->showNewPhoto(textOrEmpty(shown.courseThumbnail));
    m_name->setText(textOrEmpty(shown.courseName));
    const Prices texts = AllCourseData::isOn(shown.isPaid) ? Prices{} : pricesOf(shown);
    if (m_price) m_price->setText(texts.price.value_or(QString()));
    if (m_mrp) m_mrp->setText(texts.mrp);
    if (m_chip) m_chip->setText(texts.chip);
    return true;
}

FolderLevelCourseTile::FolderLevelCourseTile(Params params, QWidget* parent)
    : QFrame(parent), m_params(std::move(params)) {
    // The handler reads m_params when it runs, so after bind it opens the item now shown.
    platform::Pressable::attach(this, [this] {
        FolderCourseHelper::open(this, m_params.course, u"-1"_qs, m_params.hideOverview,
                                 m_params.pushReplacement);
    });
    const AllCourseData& course = m_params.course;
    setObjectName(u"folderLevelCourseTile"_qs);
    setCursor(Qt::PointingHandCursor);
    // The selector matches the object name set above, which keeps the border and background off
    // the child labels.
    setStyleSheet(
        u"#folderLevelCourseTile { background: white; border: 1px solid #E6E6E6; border-radius: 8px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);

    ImageBuilder::Params picture;
    picture.photo = textOrEmpty(course.courseThumbnail);
    picture.aspectRatio = 16.0 / 9.0;
    m_thumbnail = new ImageBuilder(picture);
    row->addWidget(m_thumbnail, 0, Qt::AlignTop);
    if (AllCourseData::isOn(course.gifDisplay)) {
        // The badge is a child of the thumbnail and in no layout, so it lies over the picture at a
        // fixed offset.
        m_badge = new QLabel(m_thumbnail);
        m_badge->setPixmap(AssetHelper::pixmap(AssetHelper::newGif(), QSize(36, 18)));
        m_badge->move(4, 4);
    }

    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    m_name = new QLabel(textOrEmpty(course.courseName));
    m_name->setWordWrap(true);
    m_name->setStyleSheet(u"font-weight: bold; font-size: 15px; color: black;"_qs);
    // Two lines at a line spacing of 18 give a limit of 2 * 18 + 4 = 40 pixels.
    if (m_params.maxLines)
        m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * *m_params.maxLines + 4);
    details->addWidget(m_name);

    // A paid item gets no price row, so its three price labels stay null, and bind checks for
    // that.
    if (!AllCourseData::isOn(course.isPaid)) {
        auto* prices = new QHBoxLayout;
        prices->setSpacing(8);
        const Prices texts = pricesOf(course);
        if (texts.price) {
            m_price = new QLabel(*texts.price);
            m_price->setStyleSheet(u"font-weight: bold; font-size: 15px; color: black;"_qs);
            prices->addWidget(m_price);
        }
        // Independent of the price above: the struck price and chip can appear without a price
        // label.
        if (texts.discount) {
            m_mrp = new QLabel(texts.mrp);
            QFont struck = m_mrp->font();
            struck.setStrikeOut(true);
            m_mrp->setFont(struck);
            m_mrp->setStyleSheet(u"color: #8A8A8A;"_qs);
            prices->addWidget(m_mrp);
            m_chip = new QLabel(texts.chip);
            m_chip->setStyleSheet(
                u"background: #2E9E4F; color: white; border-radius: 4px; padding: 2px 6px; font-size: 12px;"_qs);
            prices->addWidget(m_chip);
        }
        prices->addStretch(1);
        details->addLayout(prices);
    }
    details->addStretch(1);
    row->addLayout(details, 1);
}

// A tile 300 wide gets a thumbnail of 100; below 240 the width stays at the minimum of 80.
void FolderLevelCourseTile::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The thumbnail takes about a third of the tile.
    m_thumbnail->setFixedWidth(qMax(80, width() / 3));
}

void FolderLevelCourseTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    FolderCourseHelper::open(this, m_params.course, u"-1"_qs, m_params.hideOverview,
                             m_params.pushReplacement);
}

}  // namespace app
