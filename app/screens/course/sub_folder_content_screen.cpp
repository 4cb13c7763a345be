/*
 * Lists one folder of a course, narrowed to one content kind if asked, and walks up to the parent
 * folder on the way back. For the list, query() builds the request, the screen's own machine
 * answers and the base page's applyState() draws. For the way back, the arrow and the system back
 * both reach climb(), which looks up the parents and then pops or replaces the route.
 */
#include "app/screens/course/sub_folder_content_screen.h"

#include <QPointer>
#include <QToolButton>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course/folder_course_content_based_search_bar.h"
#include "app/ui/back_arrow_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_routes.h"

namespace app {

SubFolderContentScreen::SubFolderContentScreen(Params params, QWidget* parent)
    : ContentFolderPage(parent), m_params(std::move(params)) {
    m_bloc = CourseContentSteps::ownMachine<SubFolderContentBloc>(this);
    auto* provider = new platform::BlocProvider(this);
    provider->provideValue(m_bloc);
    QWidget* appBar = nullptr;
    if (m_params.showAppBar) {
        auto* back = new BackArrowButton(nullptr, BackArrowButton::OnClick::nothing);
        connect(back, &QToolButton::clicked, this, [this] { moveBack(); });
        appBar = AssetHelper::commonAppBar(back, m_params.title);
    }
    // Null when the app bar is switched off, as for a list inside another page's tabs.
    buildFrame(appBar);
    m_subscription = m_bloc->listen(
        [this](const SubFolderContentState& state) { applyState<SubFolderContentKind>(state); });
    m_bloc->add(LoadSubFolderContent{query(0)});
}

SubFolderContentScreen::~SubFolderContentScreen() {
    // Dropping the subscription first keeps the closing machine from calling into a page that is
    // going away.
    m_subscription = {};
    m_bloc->close();
}

// The start goes out as text, so query(0) sends "0". Without a content kind the "type" key is
// absent, not empty.
nlohmann::ordered_json SubFolderContentScreen::query(int start) const {
    nlohmann::ordered_json query{{"start", std::to_string(start)},
                                 {"course_id", m_params.courseId.toStdString()},
                                 {"parent_id", m_params.folderId.toStdString()}};
    if (m_params.contentKind) query["type"] = std::string(folderContentTypeText(*m_params.contentKind));
    return query;
}

QWidget* SubFolderContentScreen::makeTile(const CourseRecordData& item,
                                          const std::vector<std::string>& completedIds,
                                          QWidget* parent) const {
    return new SubFolderContentTile(item, m_params.course, completedIds, parent);
}

QString SubFolderContentScreen::tileShape(const CourseRecordData& item,
                                          const std::vector<std::string>& completedIds) const {
    return ContentTile::shapeOf(item, m_params.course, completedIds, true);
}

// The null field makes the bar create its own.
QWidget* SubFolderContentScreen::makeSearchBar() {
    return new FolderCourseContentBasedSearchBar(false, m_params.courseId, m_params.folderId, nullptr, this);
}

// False tells the caller that no request went out: nothing is loaded yet, the list has ended, or a
// search is shown, whose text query() does not carry.
bool SubFolderContentScreen::requestNextPage() {
    const auto* loaded = std::get_if<SubFolderContentLoaded>(&m_bloc->state());
    if (!loaded || !loaded->hasMore || loaded->isSearchResult) return false;
    m_bloc->add(LoadSubFolderContent{query(m_start)});
    return true;
}

// Sends no list query: the event asks for the completion status alone.
void SubFolderContentScreen::routeShownAgain() { m_bloc->add(ReloadCompletionStatus{}); }

bool SubFolderContentScreen::routeWillPop() {
    // The system back walks up as the app bar's arrow does, replacing this route: pushing the
    // parent above it would grow the stack and bring the student back here again.
    moveBack();
    // The navigator's own pop is refused, because climb() leaves the page itself once the parents
    // are known.
    return false;
}

void SubFolderContentScreen::moveBack() {
    // A second press during the walk is dropped, so the route is not left twice.
    if (m_climbing) return;
    platform::fireAndForget(climb(), u"SubFolderContentScreen.moveBack"_qs);
}

// The grandparent decides how to leave. With root > A > B, going back from B finds parent A and
// grandparent root, so A replaces B; from A the parent is the root, which has no parent, so the
// route is popped. The screen may be destroyed during either wait, so after a co_await its members
// may be used only once `self` is checked.
QCoro::Task<> SubFolderContentScreen::climb() {
    m_climbing = true;
    QPointer<SubFolderContentScreen> self = this;
    NetworkHelper& network = CourseContentSteps::network(this);
    std::optional<ContentParentData> parent;
    std::optional<ContentParentData> grandParent;
    bool failed = false;
    try {
        parent = co_await CourseContentSteps::parentFolder(network, m_params.courseId, m_params.folderId);
        if (self && parent) {
            const QString parentCourse = QString::fromStdString(parent->courseId.value_or(std::string()));
            const QString parentId = QString::fromStdString(parent->id.value_or(std::string()));
            // A parent without its ids cannot be walked to.
            if (parentCourse.isEmpty() || parentId.isEmpty())
                failed = true;
            else
                grandParent = co_await CourseContentSteps::parentFolder(network, parentCourse, parentId);
        }
    } catch (...) {
        // Uses no member, since the screen may be gone by now.
        platform::reportError(u"SubFolderContentScreen.moveBack"_qs, platform::currentExceptionText());
        failed = true;
    }
    if (!self) co_return;
    // Cleared before the failure check, so that after a failed lookup the student stays on this
    // folder and can press back again.
    m_climbing = false;
    if (failed || !parent) co_return;
    auto* navigator = platform::Navigator::of(this);
    if (!grandParent) {
        // The parent is the course's root, which the course page lists.
        if (navigator) navigator->pop();
        co_return;
    }
    navigateReplacing(this, SubFolderContentRoute{
                                .courseId = QString::fromStdString(parent->courseId.value_or(std::string())),
                                .folderId = QString::fromStdString(parent->id.value_or(std::string())),
                                .course = m_params.course,
                                .title = QString::fromStdString(parent->title.value_or(std::string()))});
}

}  // namespace app
