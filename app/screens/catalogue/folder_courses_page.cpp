#include "app/screens/catalogue/folder_courses_page.h"

#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/firebase/notification_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/back_arrow_button.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

enum FolderViewPage { loadingPage, noDataPage, errorPage };

// A level's topics: one per item with a course slug (folders have none), bought or not.
QStringList levelTopics(const std::vector<AllCourseData>& courses) {
    QStringList topics;
    for (const AllCourseData& course : courses) {
        if (!course.courseSlug) continue;
        const auto slug = AllCourseData::textOf(course.courseSlug);
        const auto topic = NotificationHelper::composeTopicfromSlug(
            QString::fromStdString(slug.value_or(std::string())), AllCourseData::isOn(course.isPaid));
        if (topic) topics.append(*topic);
    }
    return topics;
}

}  // namespace

FolderCoursesPage::FolderCoursesPage(QString topicsKey, QWidget* parent)
    : QWidget(parent), m_topicsKey(std::move(topicsKey)) {
    m_bloc = platform::BlocProvider::lookup<FolderLevelCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const FolderLevelCoursesState& state) { apply(state); });
}

FolderCoursesPage::~FolderCoursesPage() = default;

void FolderCoursesPage::buildFrame(bool showAppBar, const QString& title) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (showAppBar) {
        auto* back = new BackArrowButton(nullptr, BackArrowButton::OnClick::nothing);
        connect(back, &QToolButton::clicked, this, [this] { onBack(); });
        column->addWidget(AssetHelper::commonAppBar(back, title));
    }
    m_view = new QStackedWidget;
    m_view->addWidget(new Loading);
    m_view->addWidget(new NoData(u" No Courses available "_qs));
    m_view->addWidget(UIHelper::commonErrorMessage());
    column->addWidget(m_view, 1);
}

void FolderCoursesPage::load(FolderLevelCoursesEvent event) {
    m_request = requestKey(event);
    m_bloc->add(std::move(event));
}

void FolderCoursesPage::showFailure(QWidget* failure) {
    QWidget* before = m_view->widget(errorPage);
    m_view->insertWidget(errorPage, failure);
    m_view->removeWidget(before);
    before->deleteLater();  // later: its own Retry may be what brought this failure
    m_view->setCurrentIndex(errorPage);
}

void FolderCoursesPage::onBack() {
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
}

void FolderCoursesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown anew (first, after the page above closed, or as a tab chosen again): the level is
    // asked again. A window coming back from the desktop is not a new showing.
    if (!event->spontaneous()) load(levelEvent());
}

void FolderCoursesPage::apply(const FolderLevelCoursesState& state) {
    // The shared machine answers every folder list: this page draws only its own request.
    if (requestOf(state) != m_request || !m_view) return;
    if (const auto* loaded = std::get_if<FolderLevelCoursesLoaded>(&state)) {
        showList(loaded->courses);
    } else if (std::holds_alternative<FolderLevelCoursesNoData>(state)) {
        m_view->setCurrentIndex(noDataPage);
    } else if (std::holds_alternative<FolderLevelCoursesError>(state)) {
        m_view->setCurrentIndex(errorPage);
    } else if (std::holds_alternative<ParentFolderLevelCoursesNoData>(state)) {
        onParentNoData();
    } else {
        m_view->setCurrentIndex(loadingPage);
    }
}

void FolderCoursesPage::showList(const std::vector<AllCourseData>& courses) {
    platform::fireAndForget(NotificationHelper::syncTopicSubscriptions(levelTopics(courses), m_topicsKey),
                            u"syncTopicSubscriptions"_qs);
    if (m_list) {
        m_view->removeWidget(m_list);
        m_list->deleteLater();
    }
    // The flavor's first row, when it has one, is made anew for each showing of the row.
    QWidget* probe = leadingRow();
    const bool leading = probe != nullptr;
    delete probe;
    CustomListBuilder::Params params;
    params.itemCount = static_cast<int>(courses.size()) + (leading ? 1 : 0);
    params.maxCardWidth = platform::Responsive::kMaxCardWidth;
    params.itemBuilder = [this, courses, leading](QWidget* parent, int position) -> QWidget* {
        if (leading && position == 0) {
            QWidget* row = leadingRow();
            row->setParent(parent);
            return row;
        }
        return makeTile(courses[static_cast<std::size_t>(position - (leading ? 1 : 0))], parent);
    };
    m_list = new CustomListBuilder(std::move(params));
    m_view->addWidget(m_list);
    m_view->setCurrentWidget(m_list);
}

}  // namespace app
