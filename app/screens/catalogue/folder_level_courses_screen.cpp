#include "app/screens/catalogue/folder_level_courses_screen.h"

#include <QPointer>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_course_cards.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/navigate.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {

FolderLevelCoursesScreen::FolderLevelCoursesScreen(Params params, QWidget* parent)
    : FolderCoursesPage(QString::fromLatin1(LocalRepoKeys::folderCoursesSlugsList), parent),
      m_params(std::move(params)) {
    buildFrame(m_params.showAppBar, m_params.showTitle ? m_params.title : QString());
}

FolderLevelCoursesEvent FolderLevelCoursesScreen::levelEvent() const {
    const QString top = u"-1"_qs;
    if (m_params.currentFolderId == top || m_params.folderParentId != top || m_params.parentId == top)
        return LoadFolderCourses{
            nlohmann::ordered_json{{"parent_id", m_params.parentId.toStdString()}, {"exam_id", ""}}};
    // Made by going back from a folder whose parent sits at the top: the level that holds the
    // folder just left.
    return LoadFolderCoursesParent{
        nlohmann::ordered_json{{"current_folder_id", m_params.currentFolderId.toStdString()}}};
}

QWidget* FolderLevelCoursesScreen::makeTile(const AllCourseData& course, QWidget* parent) const {
    return FolderCourseCards::folderLevelCourseCard(course, m_params.initialParentId, parent);
}

QWidget* FolderLevelCoursesScreen::leadingRow() const {
    return StyleHelper::getLeadingCustomWidgetForFolderCourses();
}

void FolderLevelCoursesScreen::onParentNoData() {
    load(LoadFolderCourses{nlohmann::ordered_json{{"parent_id", "-1"}}});
}

bool FolderLevelCoursesScreen::routeWillPop() {
    // The system back action runs the folder back step, which decides itself whether to close.
    moveBack();
    return false;
}

void FolderLevelCoursesScreen::moveBack() {
    const QString top = u"-1"_qs;
    const bool closes = m_params.parentId == top ||
                        (m_params.folderParentId == top && m_params.initialParentId != top) ||
                        m_params.parentId == m_params.initialParentId;
    if (closes || m_climbFailed) {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
        return;
    }
    // One lookup at a time; a further back action while it runs changes nothing.
    if (m_climbing) return;
    platform::fireAndForget(climb(), u"FolderLevelCoursesScreen.moveBack"_qs);
}

QCoro::Task<> FolderLevelCoursesScreen::climb() {
    m_climbing = true;
    QPointer<FolderLevelCoursesScreen> self = this;
    const Params old = m_params;
    AllCourseData parent;
    QString failure;
    try {
        parent = co_await CatalogueSteps::currentFolderParent(CatalogueSteps::network(this), old.parentId);
    } catch (...) {
        failure = LoadFailureView::sentenceForMessage(platform::currentExceptionText());
    }
    if (!self) co_return;
    m_climbing = false;
    // Ids and names in their text form, as a folder opens: a number is its text.
    const std::optional<std::string> parentId = AllCourseData::textOf(parent.parentId);
    const std::optional<std::string> name = AllCourseData::textOf(parent.courseName);
    if (!failure.isEmpty() || !parentId || !name) {
        // The level stays under its title and back arrow, with the failure in place of its list;
        // Retry climbs again, and a back step from here closes the screen.
        m_climbFailed = true;
        const auto retry = [self] {
            if (!self) return;
            self->m_climbFailed = false;
            self->moveBack();
        };
        showFailure(failure.isEmpty() ? new LoadFailureView(NetworkFailureKind::serverFault, retry)
                                      : new LoadFailureView(failure, retry));
        co_return;
    }
    Params up;
    up.parentId = old.folderParentId;
    up.currentFolderId = old.parentId;
    up.folderParentId = QString::fromStdString(*parentId);
    up.initialParentId = old.initialParentId;
    up.initialTitle = old.initialTitle;
    // Where the walk began, its own title (the top has no name of its own in the tree).
    up.title = up.parentId == old.initialParentId && !old.initialTitle.isEmpty()
                   ? old.initialTitle
                   : QString::fromStdString(*name);
    navigateReplacing(this, std::move(up));
}

}  // namespace app
