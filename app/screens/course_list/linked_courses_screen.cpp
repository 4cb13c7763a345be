/*
 * Shows a bar with a back button and logo above a list that follows the states of a bloc. Being
 * shown adds the load event, and apply() turns the resulting states into cards, an empty view, an
 * error view or loading. The route callbacks both restore the base URL, so requests made after the
 * visit do not go on using a linked course's address.
 */
#include "app/screens/course_list/linked_courses_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/course_list/course_list_steps.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "app/screens/course_list/linked_course_card.h"
#include "app/ui/back_arrow_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

namespace app {

LinkedCoursesScreen::LinkedCoursesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"LinkedCoursesScreen"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(u"linkedAppBar"_qs);
    bar->setStyleSheet(u"#linkedAppBar { background: white; }"_qs);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    auto* back = new BackArrowButton;
    row->addWidget(back);
    auto* logo = new QLabel;
    logo->setPixmap(AssetHelper::pixmap(AssetHelper::toolbarLogo(), QSize(200, 50)));
    logo->setFixedSize(200, 50);
    logo->setAlignment(Qt::AlignCenter);
    row->addStretch();
    row->addWidget(logo);
    row->addStretch();
    // An empty space as wide as the back button balances it on the right; without it the logo
    // would sit off centre.
    row->addSpacing(back->sizeHint().width());
    column->addWidget(bar);
    // Created before the listener below, since apply() uses m_body without a null check.
    m_body = new CourseListBody(u"No Linked Courses"_qs);
    column->addWidget(m_body, 1);
    m_bloc = platform::BlocProvider::lookup<LinkedCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const LinkedCoursesState& state) { apply(state); });
}

LinkedCoursesScreen::~LinkedCoursesScreen() = default;

void LinkedCoursesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to this page loads the list again, but a show event from the window system, such
    // as restoring the window, does not.
    if (!event->spontaneous()) m_bloc->add(LoadLinkedCourses{nlohmann::ordered_json{{"start", "-1"}}});
}

bool LinkedCoursesScreen::routeWillPop() {
    CourseListSteps::restoreBaseUrl();
    // True lets the pop go ahead; the base URL has been restored by then.
    return true;
}

void LinkedCoursesScreen::routeShownAgain() { CourseListSteps::restoreBaseUrl(); }

void LinkedCoursesScreen::apply(const LinkedCoursesState& state) {
    if (const auto* loaded = std::get_if<LinkedCoursesLoaded>(&state)) {
        m_body->showContent(
            CourseLists::list(loaded->courses, [](const AllCourseData& course, QWidget* parent) {
                return new LinkedCourseCard(course, parent);
            }));
    } else if (std::holds_alternative<LinkedCoursesNoData>(state)) {
        m_body->showNoData();
    } else if (std::holds_alternative<LinkedCoursesError>(state)) {
        // The error state's own content is not used: the view shows the common message for each
        // failure.
        m_body->showErrorView(UIHelper::commonErrorMessage());
    } else {
        // States not named above, such as the one before the first load, appear as loading.
        m_body->showLoading();
    }
}

}  // namespace app
