/*
 * Shows the quiz series as a list that grows page by page. The constructor subscribes to the
 * looked-up TestSeriesBloc and posts the first load; the states that come back go to apply(),
 * which turns them into a list, an empty view, an error view or a loading view. showSeries() fills
 * the list with rows from row(), and nearEnd() posts the request for the next page, whose states
 * return through apply(). m_list, m_series, m_trailing and m_mayLoadMore must be kept in step,
 * because row() and nearEnd() read them long after apply() has returned.
 */
#include "app/screens/quiz/quiz_series.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/loading.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

// --- Card -----------------------------------------------------------------------------------

QuizSeriesCard::QuizSeriesCard(const QString& title, const QString& logo, QWidget* parent)
    : CardFrame(parent) {
    setObjectName(u"QuizSeriesCard"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    ImageBuilder::Params picture;
    picture.photo = logo;
    picture.width = 50;
    picture.height = 50;
    picture.fit = BoxFit::contain;
    auto* image = new ImageBuilder(std::move(picture), this);
    image->setFixedSize(50, 50);
    row->addWidget(image);
    QLabel* heading = CardFrame::title(title, 15, true, 2, this);
    heading->setObjectName(u"quizSeriesTitle"_qs);
    // The stretch gives the title all the width that the fixed 50 by 50 picture leaves.
    row->addWidget(heading, 1);
}

// --- Screen ---------------------------------------------------------------------------------

QuizSeries::QuizSeries(QString title, QWidget* parent)
    : QWidget(parent), m_request(TestSeriesBloc::requestOf(TestSeriesListKind::quiz)) {
    setObjectName(u"QuizSeries"_qs);
    m_pane = new StatePane;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 6, 0, 0);
    column->addWidget(m_pane);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold(
        {.body = body, .title = std::move(title), .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));
    m_bloc = platform::BlocProvider::lookup<TestSeriesBloc>(this);
    m_opener = new TestSeriesOpener(this, m_bloc, false, TestSeriesOpener::TestsScreen::quiz);
    m_pane->showLoading();
    // Listening starts before reload() posts its event, so no state of that load can pass unheard.
    m_subscription = m_bloc->listen([this](const TestSeriesState& state) { apply(state); });
    reload();
}

// Only posts the event; the result arrives later through apply().
void QuizSeries::reload() { m_bloc->add(LoadAllQuizSeries{}); }

void QuizSeries::apply(const TestSeriesState& state) {
    const TestSeriesListRequest* request = listRequestOf(state);
    // The bloc also reports on other lists, so a state without a request, or with another list's
    // request, must not touch this screen.
    if (!request || *request != m_request) return;
    if (const auto* loaded = std::get_if<AllTestSeriesLoaded>(&state)) {
        if (loaded->series.empty()) return reload();
        m_mayLoadMore = loaded->hasMore;
        m_fillsOnItsOwn = true;
        return showSeries(loaded->series, loaded->hasMore ? Trailing::blank : Trailing::none);
    }
    if (const auto* more = std::get_if<AllTestSeriesLoadingMore>(&state)) {
        if (more->series.empty()) return reload();
        // The page is already on its way, so neither a scroll nor a short list may ask for it
        // again.
        m_mayLoadMore = false;
        return showSeries(more->series, Trailing::progress);
    }
    if (std::holds_alternative<AllTestSeriesNoData>(state)) {
        // With m_list null, nearEnd() does nothing and the next series get a newly built list
        // instead of going into one the pane no longer shows.
        m_list = nullptr;
        m_series.clear();
        return m_pane->showNoData(u"No Quiz Series"_qs);
    }
    if (const auto* error = std::get_if<TestSeriesError>(&state)) {
        // A failed further page keeps the list, and the next scroll asks for that page again.
        if (m_list) {
            // nearEnd() cleared this when it asked for the page that failed; left false, no scroll
            // could ask again.
            m_mayLoadMore = true;
            m_fillsOnItsOwn = false;
            return showSeries(m_series, Trailing::blank);
        }
        return m_pane->showError(error->message, [this] { reload(); });
    }
    if (std::holds_alternative<TestSeriesLoading>(state)) {
        m_mayLoadMore = false;
        m_list = nullptr;
        m_series.clear();
        m_pane->showLoading();
    }
}

void QuizSeries::showSeries(const std::vector<TestSeriesData>& series, Trailing trailing) {
    // The rows of the series shown so far stay; what follows them is made anew.
    const int kept = m_list ? int(std::min(m_series.size(), series.size())) : 0;
    // After a failed page `series` is m_series itself, and the self-assignment leaves it
    // unchanged. The count of kept rows has to be taken before this line, while m_series still
    // holds the old series.
    m_series = series;
    if (!m_list) {
        m_list = new LazyListView([this](QWidget* parent, int position) { return row(parent, position); }, 0);
        m_list->setObjectName(u"quizSeriesList"_qs);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setReadingColumn(true);
        connect(m_list->scrollBar(), &QScrollBar::valueChanged, this, [this] { nearEnd(true); });
        // A list that does not reach the bottom of its view cannot be scrolled: a new page, a
        // taller window or rows measured anew then ask as a scroll to the end would.
        connect(m_list->scrollBar(), &QScrollBar::rangeChanged, this, [this] { nearEnd(false); });
        m_pane->show(m_list);
    }
    // Cutting back to the kept rows first removes the old trailing row, so its position can be
    // filled again. With 20 series and a progress row there are 21 rows; when 40 series arrive,
    // the count goes to 20 and then to 41 if more may follow, and position 20 becomes a series.
    // m_trailing is set before the count grows because row() reads it.
    m_list->setItemCount(kept);
    m_trailing = trailing;
    m_list->setItemCount(int(m_series.size()) + (trailing == Trailing::none ? 0 : 1));
    // The range may not change at all (a short list in a view it already fitted).
    QTimer::singleShot(0, m_list, [this] { nearEnd(false); });
}

QWidget* QuizSeries::row(QWidget* parent, int position) {
    // The one position past the series is the trailing row: a spinner while a page loads, else an
    // empty box of the same minimum height.
    if (position >= int(m_series.size())) {
        QWidget* end = m_trailing == Trailing::progress ? static_cast<QWidget*>(new Loading(parent))
                                                        : new QWidget(parent);
        end->setObjectName(m_trailing == Trailing::progress ? u"quizSeriesMore"_qs : u"quizSeriesEnd"_qs);
        end->setMinimumHeight(48);
        return end;
    }
    const TestSeriesData& series = m_series[std::size_t(position)];
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(10, 4, 10, 4);
    auto* card = new QuizSeriesCard(seriesText(series.title), seriesText(series.logo));
    // The lambda holds its own copy of the series, so a tap still works after m_series has been
    // replaced.
    card->setOnTap([this, series] { m_opener->open(series); });
    column->addWidget(card);
    return holder;
}

void QuizSeries::nearEnd(bool byScroll) {
    if (!m_list || !m_mayLoadMore) return;
    // After a failed page only the student's scroll asks again, so a server that keeps failing is
    // not asked in a loop.
    if (!byScroll && !m_fillsOnItsOwn) return;
    const QScrollBar* bar = m_list->scrollBar();
    // With a maximum of 1000 the request goes out from value 900 on. A list that fits its view has
    // maximum 0 and value 0, which is not below -100, so it asks too.
    if (bar->value() < bar->maximum() - kNextPageDistance) return;
    // Cleared before posting, so the scroll signals that follow do not ask for the same page; the
    // next loaded or failed state decides whether it is set again.
    m_mayLoadMore = false;
    m_bloc->add(LoadMoreQuizSeries{});
}

}  // namespace app
