/*
 * Builds the three action buttons of an unbought course and binds each to a course action. The
 * constructor first settles the captions from the price, then fills in the callbacks for the
 * linked or the plain form, and only then moves the parameters into the buttons. The callbacks
 * read m_course when pressed.
 */
#include "app/screens/course_list/not_paid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

NotPaidLayout::NotPaidLayout(AllCourseData course, bool linkedForm, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"NotPaidLayout"_qs);
    // The match is on text, so the price must read exactly "-10"; a price of "499" makes the
    // second button "View Demo".
    const bool givenAway = AllCourseData::textOf(m_course.price) == std::optional<std::string>("-10");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    SecondaryButton::Params details;
    details.text = u"View Details"_qs;
    details.isFullWidth = true;
    SecondaryButton::Params second;
    second.text = givenAway ? u"Buy for Free"_qs : u"View Demo"_qs;
    second.isFullWidth = true;
    PrimaryButton::Params buy;
    buy.text = Strings::buy(u" Now"_qs);
    buy.isFullWidth = true;

    // Both forms share the captions but not the actions. Callbacks must be set before the
    // std::move calls below, because a button takes its parameters as they are at that moment.
    if (linkedForm) {
        details.onPressed = [this] {
            platform::fireAndForget(CourseCardActions::linkedDetails(this, m_course), u"linkedDetails"_qs);
        };
        second.onPressed = [this, givenAway] {
            if (givenAway) {
                platform::fireAndForget(CourseCardActions::linkedBuyForFree(this, m_course),
                                        u"linkedBuyForFree"_qs);
                return;
            }
            platform::fireAndForget(CourseCardActions::_viewCourse(this, m_course), u"_viewCourse"_qs);
        };
        buy.onPressed = [this] { CourseCardActions::linkedBuyNow(this, m_course); };
        // For a folder-wise course the linked form is left with two buttons, and the prepared
        // details parameters go unused.
        if (!AllCourseData::isOn(m_course.folderWiseCourse))
            column->addWidget(new SecondaryButton(std::move(details)));
        column->addWidget(new SecondaryButton(std::move(second)));
        column->addWidget(new PrimaryButton(std::move(buy)));
        return;
    }
    details.onPressed = [this] { CourseCardActions::openDetails(this, m_course); };
    second.onPressed = [this, givenAway] {
        if (givenAway) {
            CourseCardActions::buyCourseForFree(this, m_course);
            return;
        }
        CourseCardActions::viewCourse(this, m_course);
    };
    buy.onPressed = [this] { CourseCardActions::startPurchase(this, m_course); };
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Equal stretch factors let the two secondary buttons share the row's width evenly.
    row->addWidget(new SecondaryButton(std::move(details)), 1);
    row->addWidget(new SecondaryButton(std::move(second)), 1);
    column->addLayout(row);
    column->addWidget(new PrimaryButton(std::move(buy)));
}

// Reads the captions back from the label inside each button, so it reports what was really built.
// A button without a label child is skipped. The plain form gives "View Details", then the second
// caption, then the buy caption.
QStringList NotPaidLayout::captions() const {
    QStringList texts;
    for (const QPushButton* button : findChildren<QPushButton*>())
        if (const auto* caption = button->findChild<QLabel*>()) texts << caption->text();
    return texts;
}

}  // namespace app
