/*
 * Builds a course card top to bottom in its constructor, branching on the text form of two fields,
 * `is_paid` and the price. Nothing updates the card afterwards, so a changed course needs a new
 * card. The query methods look up the child widgets the constructor made instead of keeping flags,
 * and the static text helpers also serve the filters of the other course lists.
 */
#include "app/screens/course_list/all_course_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_list/feature_widget.h"
#include "app/screens/course_list/not_paid_layout.h"
#include "app/screens/course_list/paid_layout.h"
#include "app/ui/image_builder.h"

namespace app {

QString AllCourseCard::text(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

QString AllCourseCard::paidText(const AllCourseData& course) { return text(course.isPaid); }

AllCourseCard::AllCourseCard(AllCourseData course, QWidget* parent)
    : QFrame(parent), m_course(std::move(course)) {
    setObjectName(u"AllCourseCard"_qs);
    setStyleSheet(u"#AllCourseCard { background: white; border-radius: 8px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    // Read from the member, since the `course` parameter has already been moved from.
    const QString paid = paidText(m_course);
    const bool notBought = paid == u"0"_qs;

    ImageBuilder::Params picture;
    picture.photo = text(m_course.courseThumbnail);
    picture.aspectRatio = 16.0 / 9.0;
    column->addWidget(new ImageBuilder(std::move(picture)));

    auto* titleRow = new QHBoxLayout;
    auto* name = new QLabel(text(m_course.courseName));
    name->setObjectName(u"courseName"_qs);
    name->setWordWrap(true);
    name->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    titleRow->addWidget(name, 1);
    titleRow->addWidget(UIHelper::buildShareWidget(false, text(m_course.id)));
    column->addLayout(titleRow);

    // With `is_paid` "0" and a price of "499" the label shows the rupee sign and 499; with "1", or
    // a price of "-10", no label is made and priceLabel() stays null.
    if (paid != u"1"_qs && text(m_course.price) != u"-10"_qs) {
        m_price = new QLabel(Strings::rupeeSymbol() + text(m_course.price));
        m_price->setObjectName(u"coursePrice"_qs);
        m_price->setStyleSheet(u"font-weight: bold;"_qs);
        column->addWidget(m_price);
    }
    // Five feature widgets are added whatever their texts hold, so featureCount() is 5 here and 0
    // in the other branch.
    if (notBought) {
        for (const auto* feature :
             {&m_course.courseFeature1, &m_course.courseFeature2, &m_course.courseFeature3,
              &m_course.courseFeature4, &m_course.courseFeature5})
            column->addWidget(new FeatureWidget(text(*feature)));
        column->addWidget(new NotPaidLayout(m_course));
    } else {
        column->addWidget(new PaidLayout(m_course));
    }
}

int AllCourseCard::featureCount() const { return static_cast<int>(findChildren<FeatureWidget*>().size()); }

bool AllCourseCard::showsNotPaidLayout() const { return findChild<NotPaidLayout*>() != nullptr; }

}  // namespace app
