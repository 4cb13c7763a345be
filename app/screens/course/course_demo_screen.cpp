/*
 * Shows a course's demo items as a vertical page or a horizontal strip, fed by the CourseDemoBloc.
 * The constructor builds the stacked views, subscribes to the bloc, applies the state it already
 * holds and then asks for the first items. Each state goes through apply(), which picks the view
 * or passes the items to showItems(). The list builds its rows from m_items on demand, and
 * scrolling near its end asks the bloc for more.
 */
#include "app/screens/course/course_demo_screen.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/screens/course/content_tile.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// These values are indexes into m_views, so their order must match the addWidget calls in the
// constructor.
enum DemoView { demoLoaderView, demoNoDataView, demoNothingView, demoListView };

constexpr int kDemoStripTileWidth = 320;

}  // namespace

CourseDemoScreen::CourseDemoScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    m_courseId = ContentTileRules::text(m_params.course.id).toStdString();
    const bool vertical = m_params.direction == Qt::Vertical;
    if (vertical) {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, m_params.background.value_or(QColor(0xF5, 0xF5, 0xF5)));
        setPalette(palette);
    }
    if (m_params.height) setFixedHeight(*m_params.height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget;
    auto* loader = new QWidget;
    (new QVBoxLayout(loader))->addWidget(new Loading, 0, Qt::AlignCenter);
    m_views->addWidget(loader);
    // A strip without items shows an empty widget, as the message is meant for the full page only.
    m_views->addWidget(vertical ? static_cast<QWidget*>(new NoData(u"No data found !"_qs)) : new QWidget);
    m_views->addWidget(new QWidget);
    m_listPage = new QWidget;
    auto* listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    if (m_params.header) listColumn->addWidget(m_params.header);
    m_list = new LazyListView(
        [this](QWidget* parent, int position) -> QWidget* {
            // The one position past the items is the loader row, which showItems counts in while
            // more items are loading.
            if (static_cast<std::size_t>(position) >= m_items.size()) {
                auto* row = new QWidget(parent);
                (new QVBoxLayout(row))->addWidget(new Loading, 0, Qt::AlignCenter);
                return row;
            }
            // The completed ids are empty, so no demo tile is marked as watched or attempted.
            auto* tile = new FolderCourseContentTile(m_items[static_cast<std::size_t>(position)],
                                                     m_params.course, {}, parent);
            if (m_params.direction == Qt::Horizontal) tile->setFixedWidth(kDemoStripTileWidth);
            return tile;
        },
        0, m_params.direction);
    m_list->setLeadingGap(m_params.spacing);
    listColumn->addWidget(m_list, 1);
    m_views->addWidget(m_listPage);
    column->addWidget(m_views);
    connect(m_list->scrollBar(), &QScrollBar::valueChanged, this, &CourseDemoScreen::onScroll);

    m_bloc = platform::BlocProvider::lookup<CourseDemoBloc>(this);
    // Listening starts before the load is requested, so that no state the request brings is
    // missed.
    m_subscription = m_bloc->listen([this](const CourseDemoState& state) { apply(state); });
    apply(m_bloc->state());
    const std::string folderWise =
        AllCourseData::textOf(m_params.course.folderWiseCourse).value_or(std::string());
    m_bloc->add(LoadCourseDemoData{"0", m_courseId, folderWise});
}

CourseDemoScreen::~CourseDemoScreen() = default;

QWidget* CourseDemoScreen::currentView() const { return m_views->currentWidget(); }

void CourseDemoScreen::apply(const CourseDemoState& state) {
    std::visit(
        [this](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, CourseDemoInitial>) {
                m_views->setCurrentIndex(demoLoaderView);
            } else {
                // The bloc may still hold or send the state of another course; without this check
                // its items would appear here.
                if (s.courseId != m_courseId) return;  // another course's list
                if constexpr (std::is_same_v<S, CourseDemoNoData>)
                    m_views->setCurrentIndex(demoNoDataView);
                else
                    showItems(s.items, std::is_same_v<S, CourseDemoLoading>);
            }
        },
        state);
}

void CourseDemoScreen::showItems(const std::vector<CourseRecordData>& items, bool loading) {
    // Grown means the old items are an unchanged start of the new ones. The size test must come
    // first, because std::equal reads as many new items as there are old ones.
    const bool grown =
        items.size() >= m_items.size() && std::equal(m_items.begin(), m_items.end(), items.begin());
    const int scroll = m_list->scrollBar()->value();
    // The loader row goes first, so that no item takes its widget over.
    m_list->setItemCount(grown ? static_cast<int>(m_items.size()) : 0);
    // The row builder reads m_items, so it is replaced before the count rises. Going from 10 items
    // with a loader to 20 without, the count runs 11, 10, 20 and the first ten rows stay; a list
    // that is not grown drops to 0 and is built afresh.
    m_items = items;
    m_loaderRow = loading;
    const int count = static_cast<int>(m_items.size()) + (loading ? 1 : 0);
    m_list->setItemCount(count);
    if (grown) m_list->scrollBar()->setValue(scroll);
    m_views->setCurrentIndex(demoListView);
}

void CourseDemoScreen::onScroll(int value) {
    if (value < m_list->scrollBar()->maximum() - kFetchBeforeEndPx) return;
    // Scrolling sends many changes near the end; while a load runs they must not each ask for
    // more.
    if (std::holds_alternative<CourseDemoLoading>(m_bloc->state())) return;
    m_bloc->add(LoadMoreCourseDemoData{});
}

}  // namespace app
