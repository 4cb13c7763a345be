/*
 * Draws one course as a card and opens it when the button is pressed. The constructor and bind()
 * both take their texts from shown(), which reduces whichever record is present to one set of
 * strings. bind() refreshes the picture, name and date in place, while the presence of the expiry
 * line and the button caption are settled at construction. open() reads the records at press time,
 * so it follows the latest successful bind() without rewiring the button.
 */
#include "app/screens/course_list/my_course_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

// A bought record wins when both are given. With neither, the texts stay empty and detailsFirst
// stays false.
MyCourseCard::Shown MyCourseCard::shown() const {
    using T = AllCourseCard;
    Shown shown;
    if (m_bought) {
        shown = {T::text(m_bought->courseThumbnail), T::text(m_bought->courseName),
                 T::text(m_bought->expiryDate)};
    } else if (m_catalogue) {
        shown = {T::text(m_catalogue->courseThumbnail), T::text(m_catalogue->courseName),
                 T::text(m_catalogue->expiryDate)};
        shown.detailsFirst = T::paidText(*m_catalogue) == u"0"_qs;
    }
    return shown;
}

bool MyCourseCard::showsExpiry(const Shown& shown) const {
    return !shown.expiry.isEmpty() && m_expiryDateEnabled == u"1"_qs;
}

MyCourseCard::MyCourseCard(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue,
                           const QString& expiryDateEnabled, QWidget* parent)
    : QFrame(parent),
      m_bought(std::move(bought)),
      m_catalogue(std::move(catalogue)),
      m_expiryDateEnabled(expiryDateEnabled) {
    setObjectName(u"MyCourseCard"_qs);
    setStyleSheet(u"#MyCourseCard { background: white; border-radius: 8px; }"_qs);
    const Shown texts = shown();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    ImageBuilder::Params picture;
    picture.photo = texts.thumbnail;
    picture.aspectRatio = 16.0 / 9.0;
    m_picture = new ImageBuilder(std::move(picture));
    column->addWidget(m_picture);
    m_title = new QLabel(texts.name);
    m_title->setObjectName(u"courseName"_qs);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    column->addWidget(m_title);
    if (showsExpiry(texts)) {
        m_expiry = new QLabel(u"Expiry Date - "_qs + texts.expiry);
        m_expiry->setObjectName(u"expiryDate"_qs);
        column->addWidget(m_expiry);
    }
    m_caption = texts.detailsFirst ? u"View Details"_qs : u"View Course"_qs;
    PrimaryButton::Params button;
    button.text = m_caption;
    button.isFullWidth = true;
    button.onPressed = [this] { open(); };
    column->addWidget(new PrimaryButton(std::move(button)));
}

// Swapping puts the new records where shown() reads them and keeps the old ones in the parameters,
// for the comparison and for the way back. For example, a card with an expiry line that is offered
// a course without a date takes its old records back and returns false before a child widget is
// touched.
bool MyCourseCard::bind(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue) {
    const Shown before = shown();
    std::swap(m_bought, bought);
    std::swap(m_catalogue, catalogue);
    const Shown texts = shown();
    if (showsExpiry(texts) != showsExpiry(before) || texts.detailsFirst != before.detailsFirst ||
        m_bought.has_value() != bought.has_value()) {
        std::swap(m_bought, bought);
        std::swap(m_catalogue, catalogue);
        return false;
    }
    m_picture->showNewPhoto(texts.thumbnail);
    m_title->setText(texts.name);
    if (m_expiry) m_expiry->setText(u"Expiry Date - "_qs + texts.expiry);
    return true;
}

void MyCourseCard::open() {
    if (m_bought) {
        platform::fireAndForget(CourseCardActions::openMyCourse(this, *m_bought), u"MyCourseCard.open"_qs);
        return;
    }
    if (!m_catalogue) return;
    // The same test sets detailsFirst, so a button reading "View Details" leads to the details and
    // "View Course" to the course.
    if (AllCourseCard::paidText(*m_catalogue) == u"0"_qs) {
        CourseCardActions::openDetailsById(this, AllCourseCard::text(m_catalogue->id));
        return;
    }
    CourseCardActions::viewCourse(this, *m_catalogue);
}

}  // namespace app
