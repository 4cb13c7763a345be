/*
 * Builds one course card from its own copy of the course, top to bottom in a single column. The
 * paid text decides the lower part: "0" gives a price and NotPaidLayout, other values give
 * PaidLayout. The two query methods search the finished widget tree, so they report what was built
 * and there is no count or flag to keep in step.
 */
#include "app/screens/course_list/linked_course_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/feature_widget.h"
#include "app/screens/course_list/not_paid_layout.h"
#include "app/screens/course_list/paid_layout.h"
#include "app/ui/image_builder.h"

namespace app {

// The parameter is moved into m_course, so the body must read m_course and not course.
LinkedCourseCard::LinkedCourseCard(AllCourseData course, QWidget* parent)
    : QFrame(parent), m_course(std::move(course)) {
    setObjectName(u"LinkedCourseCard"_qs);
    setStyleSheet(u"#LinkedCourseCard { background: white; border-radius: 8px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    const bool notBought = AllCourseCard::paidText(m_course) == u"0"_qs;

    ImageBuilder::Params picture;
    picture.photo = AllCourseCard::text(m_course.courseThumbnail);
    picture.aspectRatio = 16.0 / 9.0;
    column->addWidget(new ImageBuilder(std::move(picture)));
    auto* name = new QLabel(AllCourseCard::text(m_course.courseName));
    name->setObjectName(u"courseName"_qs);
    name->setWordWrap(true);
    name->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    column->addWidget(name);
    // A folder-wise course gets no feature rows. For others the loop goes through the five fields
    // by address, in order, without copying them.
    if (!AllCourseData::isOn(m_course.folderWiseCourse)) {
        for (const auto* feature :
             {&m_course.courseFeature1, &m_course.courseFeature2, &m_course.courseFeature3,
              &m_course.courseFeature4, &m_course.courseFeature5})
            column->addWidget(new FeatureWidget(AllCourseCard::text(*feature), true));
    }
    if (notBought) {
        // Made only for a course not bought; otherwise m_price stays null and priceLabel() returns
        // null.
        m_price = new QLabel(Strings::rupeeSymbol() + AllCourseCard::text(m_course.price));
        m_price->setObjectName(u"coursePrice"_qs);
        column->addWidget(m_price);
        column->addWidget(new NotPaidLayout(m_course, true));
    } else {
        column->addWidget(new PaidLayout(m_course, true));
    }
}

int LinkedCourseCard::featureCount() const { return static_cast<int>(findChildren<FeatureWidget*>().size()); }

bool LinkedCourseCard::showsNotPaidLayout() const { return findChild<NotPaidLayout*>() != nullptr; }

}  // namespace app
