/*
 * Builds a scrolling course page once, in the constructor, from a copy of the course data. The
 * media block comes first, then a column with name, price row, validity and description. Values
 * pass through AllCourseCard::text(), or through presentText() where an absent value must stay
 * distinct from an empty one. The price, MRP, pill and footer pointers are set only when their
 * widgets are made, so the accessors can return null.
 */
#include "app/screens/course_list/folder_level_course_over_view_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_description_view.h"
#include "app/screens/course_list/course_validity_text_widget.h"
#include "app/screens/course_list/price_footer.h"
#include "app/ui/image_builder.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/video_player_routes.h"

namespace app {
namespace {

// A blank thumbnail gives null, and the caller then adds neither the picture nor the margins
// around it.
QWidget* overviewPicture(const QString& thumbnail) {
    if (thumbnail.trimmed().isEmpty()) return nullptr;
    ImageBuilder::Params picture;
    picture.photo = thumbnail;
    picture.aspectRatio = 16.0 / 9.0;
    return new ImageBuilder(std::move(picture));
}

// A missing field and a JSON null both become nullopt; an empty string still counts as present.
std::optional<QString> presentText(const AllCourseData::Value& value) {
    if (!value || value->is_null()) return std::nullopt;
    return AllCourseCard::text(value);
}

}  // namespace

QString FolderLevelCourseOverViewScreen::shownPrice(const AllCourseData& course) {
    const QString beforeTax = AllCourseCard::text(course.priceWithoutGst);
    // With "-1" before tax and a price of "499" the result is "499". With neither present it is
    // "0".
    if (!beforeTax.trimmed().isEmpty() && beforeTax != u"-1"_qs) return beforeTax;
    const std::optional<QString> price = presentText(course.price);
    return price ? *price : u"0"_qs;
}

FolderLevelCourseOverViewScreen::FolderLevelCourseOverViewScreen(AllCourseData course, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"FolderLevelCourseOverViewScreen"_qs);
    // The selectors name the two widgets by object name, so the grey background does not spread to
    // the labels and buttons inside them.
    setStyleSheet(u"#FolderLevelCourseOverViewScreen, #overviewPage { background: #F5F5F5; }"_qs);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the grey would be missing.
    setAttribute(Qt::WA_StyledBackground);
    const QString shown = shownPrice(course);
    const std::optional<QString> currency =
        course.currency ? std::optional<QString>(QString::fromStdString(*course.currency)) : std::nullopt;
    const QString prefix = Strings::rupeeSymbol(currency);

    auto* page = new QWidget;
    page->setObjectName(u"overviewPage"_qs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    const QString thumbnail = AllCourseCard::text(course.courseThumbnail);
    const QString demo = AllCourseCard::text(course.courseDemoVideo);
    // A demo video takes the place of the picture, and the thumbnail then goes to the player
    // instead.
    if (demo.trimmed().isEmpty()) {
        if (QWidget* picture = overviewPicture(thumbnail)) {
            auto* box = new QVBoxLayout;
            box->setContentsMargins(12, 12, 12, 12);
            box->addWidget(picture);
            column->addLayout(box);
        }
    } else {
        column->addWidget(screenFor(GeneralVideoPlayerRoute{
            .url = demo, .showAppBar = false, .autoPlay = true, .thumbnail = thumbnail}));
    }

    auto* info = new QVBoxLayout;
    info->setContentsMargins(15, 15, 15, 15);
    info->setSpacing(0);
    auto* name = new QLabel(AllCourseCard::text(course.courseName));
    name->setObjectName(u"courseName"_qs);
    name->setWordWrap(true);
    // The line height is read before the 20px style is set, so it is that of the label's font at
    // this point. The 24 extra pixels leave room for the larger type.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 24);
    name->setStyleSheet(u"font-size: 20px; font-weight: bold;"_qs);
    info->addWidget(name);
    info->addSpacing(10);

    auto* priceRow = new QHBoxLayout;
    bool priceNumber = false;
    const double price = AllCourseCard::text(course.price).trimmed().toDouble(&priceNumber);
    // course.price decides whether a price label is made, while its text comes from shownPrice().
    // A price of "590" with "500" before tax therefore shows "500", and a price of "0" shows no
    // label.
    if (priceNumber && price > 0) {
        m_price = new QLabel(prefix + shown);
        m_price->setObjectName(u"overviewPrice"_qs);
        m_price->setStyleSheet(u"font-size: 20px; font-weight: bold;"_qs);
        priceRow->addWidget(m_price);
    }
    const QString mrp = AllCourseCard::text(course.mrp);
    const QString pill = UIHelper::discountText(shown, mrp);
    // The struck MRP and the pill appear together or not at all, depending on whether
    // discountText() finds something to say about the shown price.
    if (!pill.isEmpty()) {
        priceRow->addSpacing(10);
        m_mrp = new QLabel(prefix + mrp);
        m_mrp->setObjectName(u"overviewMrp"_qs);
        QFont struck = m_mrp->font();
        struck.setStrikeOut(true);
        m_mrp->setFont(struck);
        m_mrp->setStyleSheet(u"color: grey; font-size: 16px;"_qs);
        // The stretch factor lets the MRP take the spare width and pushes the pill to the right
        // edge. Without a pill, the stretch in the other branch keeps the price at the left.
        priceRow->addWidget(m_mrp, 1);
        m_pill = new QLabel(pill);
        m_pill->setObjectName(u"discountPill"_qs);
        m_pill->setStyleSheet(
            u"background: #2E7D32; color: white; border-radius: 10px; padding: 3px 8px; font-weight: bold;"_qs);
        priceRow->addWidget(m_pill);
    } else {
        priceRow->addStretch();
    }
    info->addLayout(priceRow);
    info->addSpacing(10);
    // Absent dates are passed on as nullopt, which the widget formats as empty text.
    info->addWidget(new CourseValidityTextWidget(AllCourseCard::text(course.expiryMode),
                                                 AllCourseCard::text(course.validity),
                                                 AllCourseCard::text(course.validityType),
                                                 presentText(course.startDate), presentText(course.endDate)));
    info->addSpacing(10);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #DDDDDD;"_qs);
    info->addWidget(divider);
    info->addSpacing(10);
    auto* heading = new QLabel(u"Description"_qs);
    heading->setStyleSheet(u"font-size: 17px; font-weight: 500;"_qs);
    info->addWidget(heading);
    info->addSpacing(10);
    info->addWidget(new CourseDescriptionView(AllCourseCard::text(course.courseDescription), true));
    column->addLayout(info);
    column->addStretch();

    auto* scroll = new QScrollArea;
    // The page follows the width of the viewport, which lets the wrapping labels break their lines
    // instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(scroll, 1);
    // The footer is added beside the scroll area, not inside it, so it stays at the bottom while
    // the page scrolls. A paid text other than "0" leaves m_footer null.
    if (AllCourseCard::paidText(course) == u"0"_qs) {
        m_footer = new PriceFooter(course);
        frame->addWidget(m_footer);
    }
}

}  // namespace app
