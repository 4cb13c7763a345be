/*
 * Loads a single course by its id and opens it, and lists the courses grouped under a combo
 * course. Both screens turn the states of a catalogue machine into pages of a QStackedWidget, and
 * both subscribe before they ask, so the states of their own request reach them. The by-id screen
 * makes its machine and hands the loaded course to FolderCourseHelper. The sub-course screen looks
 * its machine up, asks again on each showing, and drops states that carry another course's id.
 */
#include "app/screens/catalogue/folder_course_by_id.h"

#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

// The values are page indexes, so they must follow the addWidget order in the FolderCourseById
// constructor: 0 loader, 1 empty view, 2 failure.
enum ByIdPage { byIdLoading, byIdNoData, byIdError };
// Page indexes of SubFolderCoursesScreen, in its addWidget order. Page 0 is a blank widget that
// stays up until a state for this course arrives. The list has no value here, because it is added
// behind these four and chosen by pointer.
enum SubFolderPage { subFolderNothing, subFolderLoading, subFolderNoData, subFolderError };

}  // namespace

FolderCourseById::FolderCourseById(const QString& id, QWidget* parent)
    : QWidget(parent), m_id(id.toStdString()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(AssetHelper::commonAppBar(nullptr, QString()));
    m_view = new QStackedWidget;
    m_view->addWidget(new Loading);
    m_view->addWidget(new NoData(u"No Data found"_qs));
    m_view->addWidget(new QWidget);  // the failure view's place
    column->addWidget(m_view, 1);
    // Its own machine, so no other folder screen sees or moves this course.
    m_bloc = std::make_shared<FolderLevelCoursesBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const FolderLevelCoursesState& state) { apply(state); });
    m_bloc->add(LoadFolderCourseById{m_id});
}

// The constructor made this machine, so it is closed here; SubFolderCoursesScreen only looks its
// machine up and does not close it.
FolderCourseById::~FolderCourseById() { m_bloc->close(); }

void FolderCourseById::apply(const FolderLevelCoursesState& state) {
    if (const auto* loaded = std::get_if<FolderCourseByIdLoaded>(&state)) {
        // A second loaded state must not open the course again. The flag is set before the call,
        // because a QCoro task starts running inside the call itself.
        if (m_opened) return;
        m_opened = true;
        // The course page takes this screen's place, through the same gate as every tile.
        FolderCourseHelper::open(this, loaded->course, u"-1"_qs, false, true);
    } else if (std::holds_alternative<FolderLevelCoursesNoData>(state)) {
        m_view->setCurrentIndex(byIdNoData);
    } else if (const auto* error = std::get_if<FolderLevelCoursesError>(&state)) {
        QWidget* before = m_view->widget(byIdError);
        // Inserting at index 2 pushes the old failure page to 3, and removing that one leaves the
        // new page at byIdError. removeWidget only takes a page out of the stack, so the old one
        // still has to be deleted.
        m_view->insertWidget(byIdError, LoadFailureView::forMessage(error->message, [this] {
                                 m_bloc->add(LoadFolderCourseById{m_id});
                             }));
        m_view->removeWidget(before);
        before->deleteLater();  // later: its own Retry may be what brought this state
        m_view->setCurrentIndex(byIdError);
    } else {
        m_view->setCurrentIndex(byIdLoading);
    }
}

SubFolderCoursesScreen::SubFolderCoursesScreen(const QString& courseId, QWidget* parent)
    : QWidget(parent), m_courseId(courseId) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_view = new QStackedWidget;
    m_view->addWidget(new QWidget);
    m_view->addWidget(new Loading);
    m_view->addWidget(new NoData(u"No Contents Available"_qs));
    m_view->addWidget(UIHelper::commonErrorMessage());
    column->addWidget(m_view);
    auto bloc = platform::BlocProvider::lookup<SubFolderCoursesBloc>(this);
    m_subscription = bloc->listen([this](const SubFolderCoursesState& state) {
        const std::string mine = m_courseId.toStdString();
        if (const auto* loaded = std::get_if<SubFolderCoursesLoadedState>(&state)) {
            // A state for another course leaves this tab as it is; the other branches make the
            // same check.
            if (loaded->courseId != mine) return;
            if (m_list) m_list->deleteLater();
            // The item builder keeps its own copy, since the state is only a reference passed to
            // this call and rows may be built later.
            const std::vector<AllCourseData> courses = loaded->courses;
            CustomListBuilder::Params params;
            params.itemCount = static_cast<int>(courses.size());
            // A sub-course opens in the combo course's place, without its Overview when not owned.
            params.itemBuilder = [courses](QWidget* parent, int position) -> QWidget* {
                FolderLevelCourseTile::Params tile;
                tile.course = courses[static_cast<std::size_t>(position)];
                tile.hideOverview = true;
                tile.pushReplacement = true;
                return new FolderLevelCourseTile(std::move(tile), parent);
            };
            params.maxCardWidth = platform::Responsive::kMaxCardWidth;
            m_list = new CustomListBuilder(std::move(params));
            // The list goes behind the fixed pages, so their indexes still hold. An old list may
            // remain in the stack until its deferred deletion, so the new one's index can vary and
            // it is selected by pointer.
            m_view->addWidget(m_list);
            m_view->setCurrentWidget(m_list);
        } else if (const auto* none = std::get_if<SubFolderCoursesNoDataState>(&state)) {
            if (none->courseId == mine) m_view->setCurrentIndex(subFolderNoData);
        } else if (const auto* error = std::get_if<SubFolderCoursesErrorState>(&state)) {
            if (error->courseId == mine) m_view->setCurrentIndex(subFolderError);
        } else if (const auto* loading = std::get_if<SubFolderCoursesLoadingState>(&state)) {
            if (loading->courseId == mine) m_view->setCurrentIndex(subFolderLoading);
        }
    });
}

SubFolderCoursesScreen::~SubFolderCoursesScreen() = default;

void SubFolderCoursesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restored window, and ask for
    // nothing. Each other showing loads the courses again.
    if (event->spontaneous()) return;
    platform::BlocProvider::lookup<SubFolderCoursesBloc>(this)->add(
        LoadSubFolderCoursesEvent{"10", m_courseId.toStdString()});
}

}  // namespace app
