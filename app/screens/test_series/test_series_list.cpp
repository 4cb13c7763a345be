#include "app/screens/test_series/test_series_list.h"

#include <QVBoxLayout>

#include "app/blocs/course_list/course_list_steps.h"
#include "app/firebase/notification_helper.h"
#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The series of a list state, and whether it came from the offline copy; none for other states.
std::optional<std::pair<std::vector<TestSeriesData>, bool>> seriesOfListState(const TestSeriesState& state) {
    return std::visit(
        [](const auto& s) -> std::optional<std::pair<std::vector<TestSeriesData>, bool>> {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, AllTestSeriesLoaded> || std::is_same_v<S, LiveTestSeriesLoaded> ||
                          std::is_same_v<S, MyTestSeriesLoaded> || std::is_same_v<S, PreviousYearLoaded>)
                return std::pair{s.series, s.fromCache};
            else
                return std::nullopt;
        },
        state);
}

bool isListNoData(const TestSeriesState& state) {
    return std::holds_alternative<AllTestSeriesNoData>(state) ||
           std::holds_alternative<LiveTestSeriesNoData>(state) ||
           std::holds_alternative<MyTestSeriesNoData>(state) ||
           std::holds_alternative<PreviousYearNoData>(state);
}

}  // namespace

TestSeriesList::TestSeriesList(TestSeriesListRow row, QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_request(m_row.request()) {
    setObjectName(m_row.name);
    if (m_row.restoresHomeBase) CourseListSteps::restoreBaseUrl();
    m_pane = new StatePane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_row.frame == TestSeriesListRow::Frame::none) {
        column->addWidget(m_pane);
    } else {
        CustomScaffold::Params frame;
        frame.body = m_pane;
        if (m_row.frame == TestSeriesListRow::Frame::titled) frame.title = m_row.title;
        column->addWidget(new CustomScaffold(std::move(frame), this));
    }
    m_bloc = platform::BlocProvider::lookup<TestSeriesBloc>(this);
    m_opener = new TestSeriesOpener(this, m_bloc);
    m_pane->showLoading();
    // What the machine holds already shows at once when it answers this list.
    apply(m_bloc->state());
    m_subscription = m_bloc->listen([this](const TestSeriesState& state) { apply(state); });
    m_bloc->add(m_row.cacheEvent());
    m_bloc->add(m_row.networkEvent());
}

void TestSeriesList::reload() { m_bloc->add(m_row.networkEvent()); }

void TestSeriesList::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_hidden = true;
}

void TestSeriesList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again (back from a series, or its tab chosen again): the list is asked for once more.
    if (m_hidden) reload();
    m_hidden = false;
}

void TestSeriesList::apply(const TestSeriesState& state) {
    const TestSeriesListRequest* request = listRequestOf(state);
    if (!request || *request != m_request) return;
    if (std::holds_alternative<TestSeriesLoading>(state)) {
        if (!showingList()) m_pane->showLoading();
    } else if (const auto list = seriesOfListState(state)) {
        showList(list->first, list->second);
    } else if (isListNoData(state)) {
        // The server's own empty list: nothing is bought any more, for the bought series' topics.
        if (m_row.topics != TestSeriesListRow::Topics::none)
            platform::fireAndForget(
                NotificationHelper::syncTopicSubscriptions({}, QString::fromLatin1(m_row.topicsKey)),
                u"TestSeriesList topics"_qs);
        m_cards.clear();
        m_pane->showNoData(m_row.noDataText);
    } else if (const auto* error = std::get_if<TestSeriesError>(&state)) {
        // A failure never replaces a list on screen (the offline copy stays).
        if (!showingList()) m_pane->showError(error->message, [this] { reload(); });
    }
}

void TestSeriesList::showList(const std::vector<TestSeriesData>& received, bool fromCache) {
    // An empty offline copy: the server's answer is on its way.
    if (received.empty()) {
        if (!showingList()) m_pane->showLoading();
        return;
    }
    const std::vector<TestSeriesData> kept = m_row.shown(received);
    if (!fromCache) {
        m_row.storeCopy(received);
        if (m_row.topics != TestSeriesListRow::Topics::none)
            platform::fireAndForget(NotificationHelper::syncTopicSubscriptions(
                                        m_row.topicsOf(received, kept), QString::fromLatin1(m_row.topicsKey)),
                                    u"TestSeriesList topics"_qs);
    }
    std::vector<QWidget*> rows;
    m_cards.clear();
    for (const TestSeriesData& series : kept) {
        auto* card = new TestSeriesCard(
            {seriesText(series.id), seriesText(series.logo), seriesText(series.title), false},
            [this, series] { m_opener->open(series); });
        m_cards.push_back(card);
        rows.push_back(card);
    }
    if (rows.empty()) {
        // Every series was filtered out: as empty as an empty list.
        m_pane->showNoData(m_row.noDataText);
        return;
    }
    m_pane->show(scrollingColumn(rows));
}

}  // namespace app
