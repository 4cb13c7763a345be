#include "app/screens/course_list/my_course_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

MyCourseCard::MyCourseCard(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue,
                           const QString& expiryDateEnabled, QWidget* parent)
    : QFrame(parent), m_bought(std::move(bought)), m_catalogue(std::move(catalogue)) {
    setObjectName(u"MyCourseCard"_qs);
    setStyleSheet(u"#MyCourseCard { background: white; border-radius: 8px; }"_qs);
    using T = AllCourseCard;
    const QString thumbnail = m_bought ? T::text(m_bought->courseThumbnail)
                                       : (m_catalogue ? T::text(m_catalogue->courseThumbnail) : QString());
    const QString name = m_bought ? T::text(m_bought->courseName)
                                  : (m_catalogue ? T::text(m_catalogue->courseName) : QString());
    const QString expiry = m_bought ? T::text(m_bought->expiryDate)
                                    : (m_catalogue ? T::text(m_catalogue->expiryDate) : QString());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    ImageBuilder::Params picture;
    picture.photo = thumbnail;
    picture.aspectRatio = 16.0 / 9.0;
    column->addWidget(new ImageBuilder(std::move(picture)));
    auto* title = new QLabel(name);
    title->setObjectName(u"courseName"_qs);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    column->addWidget(title);
    if (!expiry.isEmpty() && expiryDateEnabled == u"1"_qs) {
        m_expiry = new QLabel(u"Expiry Date - "_qs + expiry);
        m_expiry->setObjectName(u"expiryDate"_qs);
        column->addWidget(m_expiry);
    }
    const bool detailsFirst = !m_bought && m_catalogue && T::paidText(*m_catalogue) == u"0"_qs;
    m_caption = detailsFirst ? u"View Details"_qs : u"View Course"_qs;
    PrimaryButton::Params button;
    button.text = m_caption;
    button.isFullWidth = true;
    button.onPressed = [this] { open(); };
    column->addWidget(new PrimaryButton(std::move(button)));
}

void MyCourseCard::open() {
    if (m_bought) {
        platform::fireAndForget(CourseCardActions::openMyCourse(this, *m_bought), u"MyCourseCard.open"_qs);
        return;
    }
    if (!m_catalogue) return;
    if (AllCourseCard::paidText(*m_catalogue) == u"0"_qs) {
        CourseCardActions::openDetailsById(this, AllCourseCard::text(m_catalogue->id));
        return;
    }
    CourseCardActions::viewCourse(this, *m_catalogue);
}

}  // namespace app
