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

QString textOrEmpty(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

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

FolderLevelCourseTile::FolderLevelCourseTile(Params params, QWidget* parent)
    : QFrame(parent), m_params(std::move(params)) {
    platform::Pressable::attach(this, [this] {
        FolderCourseHelper::open(this, m_params.course, u"-1"_qs, m_params.hideOverview,
                                 m_params.pushReplacement);
    });
    const AllCourseData& course = m_params.course;
    setObjectName(u"folderLevelCourseTile"_qs);
    setCursor(Qt::PointingHandCursor);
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
        m_badge = new QLabel(m_thumbnail);
        m_badge->setPixmap(AssetHelper::pixmap(AssetHelper::newGif(), QSize(36, 18)));
        m_badge->move(4, 4);
    }

    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    auto* name = new QLabel(textOrEmpty(course.courseName));
    name->setWordWrap(true);
    name->setStyleSheet(u"font-weight: bold; font-size: 15px; color: black;"_qs);
    if (m_params.maxLines) name->setMaximumHeight(name->fontMetrics().lineSpacing() * *m_params.maxLines + 4);
    details->addWidget(name);

    if (!AllCourseData::isOn(course.isPaid)) {
        auto* prices = new QHBoxLayout;
        prices->setSpacing(8);
        const QString shown = shownPrice(course);
        const QString currency = QString::fromStdString(course.currency.value_or(std::string()));
        const QString sign = Strings::rupeeSymbol(currency);
        if (numberOr(textOrEmpty(course.price), 0) > 0) {
            m_price = new QLabel(sign + shown);
            m_price->setStyleSheet(u"font-weight: bold; font-size: 15px; color: black;"_qs);
            prices->addWidget(m_price);
        }
        const QString mrp = textOrEmpty(course.mrp);
        if (UIHelper::isDiscoutValid(mrp, shown)) {
            m_mrp = new QLabel(numberOr(mrp, 0) > 0 ? sign + mrp : QString());
            QFont struck = m_mrp->font();
            struck.setStrikeOut(true);
            m_mrp->setFont(struck);
            m_mrp->setStyleSheet(u"color: #8A8A8A;"_qs);
            prices->addWidget(m_mrp);
            m_chip = new QLabel(UIHelper::discountText(shown, mrp));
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
