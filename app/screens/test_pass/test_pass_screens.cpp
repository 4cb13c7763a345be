/*
 * Shows the test pass catalogue, the series inside one category or search, and the attempts stored
 * on the device. The catalogue screen swaps its pane's content with each bloc state: a strip of
 * category cards above a series list, or a series list alone for a search. That list keeps its
 * query in one event, sends it to its own bloc and accepts only states that answer the same query.
 * The attempts page uses no bloc and reads local storage again whenever it is shown.
 */
#include "app/screens/test_pass/test_pass_screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/firebase/notification_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_title_data.h"
#include "app/screens/routes/test_pass_routes.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_list_row.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Fills the %1 of both card styles: background and border of the selected card, border alone of
// the others.
constexpr const char* kTestPassAccent = "#F5821F";

// The series of a pass the catalogue lists: priced (or the marker price) and holding tests; their
// push topics are kept under the pass's own list.
TestSeriesListRow testPassRow() {
    // showList takes three things from this row: which of the received series to show, which push
    // topics to sync and under which key, and the text for when no series is left.
    TestSeriesListRow row;
    row.name = u"TestPassCategorywiseTests"_qs;
    row.kind = TestSeriesListKind::testPass;
    row.filter = TestSeriesListRow::Filter::priceThenTests;
    row.topics = TestSeriesListRow::Topics::shownSeries;
    row.topicsKey = LocalRepoKeys::testPassSlugsList;
    row.noDataText = u"No Test Series"_qs;
    return row;
}

// A missing value becomes an empty string. For an exam id that matters, as a list with neither an
// id nor a search text sends no request.
QString categoryText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

}  // namespace

// --- Category card ------------------------------------------------------------------------

TestPassCategoriesCard::TestPassCategoriesCard(const TestPassData& category, bool selected, QWidget* parent)
    : QPushButton(parent), m_selected(selected) {
    setObjectName(u"testPassCategoryCard"_qs);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 64);
    const QString accent = QString::fromLatin1(kTestPassAccent);
    // A single arg call replaces both %1 marks of the selected style. Its QLabel rule reaches the
    // labels inside the button and turns them white; an unselected card has no such rule, so its
    // labels are coloured one by one below.
    setStyleSheet(selected ? u"QPushButton#testPassCategoryCard { background: %1; border: 1px solid %1; "
                             u"border-radius: 8px; } QLabel { color: white; }"_qs.arg(accent)
                           : u"QPushButton#testPassCategoryCard { background: white; border: 1px solid %1; "
                             u"border-radius: 8px; }"_qs.arg(accent));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    auto* name = new QLabel(categoryText(category.examName));
    name->setObjectName(u"categoryName"_qs);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The total is a JSON value that may be null. A total whose text is 12 reads "12 Series"; with
    // null only the word remains.
    const QString total = category.totalTestseries.is_null()
                              ? QString()
                              : QString::fromStdString(json::textForm(category.totalTestseries));
    auto* count = new QLabel(total + u" Series"_qs);
    count->setObjectName(u"categoryCount"_qs);
    if (!selected) {
        name->setStyleSheet(u"color: black;"_qs);
        count->setStyleSheet(u"color: grey;"_qs);
    }
    column->addWidget(name);
    column->addWidget(count);
}

// --- Series of a category or a search ------------------------------------------------------

TestPassCategorywiseTests::TestPassCategorywiseTests(QString examId, QString search, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"TestPassCategorywiseTests"_qs);
    // m_event is both the request to send and the record of what the list is showing; apply
    // compares incoming states with it.
    m_event.examId = std::move(examId);
    m_event.search = std::move(search);
    m_pane = new StatePane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pane);
    m_bloc = platform::BlocProvider::lookup<TestSeriesBloc>(this);
    m_opener = new TestSeriesOpener(this, m_bloc, true);
    m_pane->showLoading();
    // Listening starts before the first request, so its answer cannot be missed.
    m_subscription = m_bloc->listen([this](const TestSeriesState& state) { apply(state); });
    reload();
}

void TestPassCategorywiseTests::setQuery(const QString& examId, const QString& search) {
    // The same query again keeps the list as it is, with no loader and no new request.
    if (examId == m_event.examId && search == m_event.search) return;
    m_event.examId = examId;
    m_event.search = search;
    // The cards have to go before the reload, because apply shows a loading or an error state only
    // while there are none. Otherwise the old category's series would stay up under the new query.
    m_cards.clear();
    m_pane->showLoading();
    reload();
}

// Also the retry action of the error pane. It sends whatever m_event holds at that moment, not the
// query that failed.
void TestPassCategorywiseTests::reload() {
    if (m_event.examId.isEmpty() && m_event.search.isEmpty()) return;
    m_bloc->add(m_event);
}

void TestPassCategorywiseTests::apply(const TestSeriesState& state) {
    const TestSeriesListRequest* request = listRequestOf(state);
    // Drops states that carry no list request or that answer another query. If the user moves from
    // exam 3 to exam 7 and the answer for 3 comes late, it no longer equals the request for 7 and
    // is ignored.
    if (!request || *request != TestSeriesBloc::requestOf(m_event)) return;
    if (std::holds_alternative<TestSeriesLoading>(state)) {
        // During a repeated load of the same query the cards stay visible instead of giving way to
        // the loader.
        if (m_cards.empty()) m_pane->showLoading();
    } else if (const auto* loaded = std::get_if<AllTestSeriesLoaded>(&state)) {
        showList(loaded->series);
    } else if (std::holds_alternative<AllTestSeriesNoData>(state)) {
        m_cards.clear();
        m_pane->showNoData(u"No Test Series"_qs);
    } else if (const auto* error = std::get_if<TestSeriesError>(&state)) {
        // An error does not take away a list already shown; it is reported only when there is
        // nothing else to see.
        if (m_cards.empty()) m_pane->showError(error->message, [this] { reload(); });
    }
}

void TestPassCategorywiseTests::showList(const std::vector<TestSeriesData>& received) {
    const TestSeriesListRow row = testPassRow();
    const std::vector<TestSeriesData> kept = row.shown(received);
    // The sync runs on its own and the list does not wait for it. It is given both the received
    // and the kept series, so it has to come after the filter.
    platform::fireAndForget(NotificationHelper::syncTopicSubscriptions(row.topicsOf(received, kept),
                                                                       QString::fromLatin1(row.topicsKey)),
                            u"TestPassCategorywiseTests topics"_qs);
    m_cards.clear();
    std::vector<QWidget*> rows;
    for (const TestSeriesData& series : kept) {
        // The handler copies the series, because the filtered vector is local and gone by the time
        // a card is pressed.
        auto* card = new TestSeriesCard(
            {seriesText(series.id), seriesText(series.logo), seriesText(series.title), true},
            [this, series] { m_opener->open(series); });
        m_cards.push_back(card);
        rows.push_back(card);
    }
    // Reached when the bloc did deliver series but the filter kept none of them.
    if (rows.empty()) {
        m_pane->showNoData(row.noDataText);
        return;
    }
    m_pane->show(scrollingColumn(rows));
}

// --- Catalogue -----------------------------------------------------------------------------

TestPassScreen::TestPassScreen(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TestPassScreen"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 8, 12, 0);
    auto* searchLabel = new QLabel(u"Search"_qs);
    column->addWidget(searchLabel);
    m_search = new QLineEdit;
    m_search->setObjectName(u"testPassSearch"_qs);
    m_search->setPlaceholderText(u"Search"_qs);
    column->addWidget(m_search);
    m_pane = new StatePane;
    column->addWidget(m_pane, 1);

    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = params.showAppBar;
    if (params.showAppBar) frame.title = params.title;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));

    m_bloc = platform::BlocProvider::lookup<TestpassBloc>(this);
    // Each change of the text goes straight to the bloc, including the empty text after the field
    // is cleared.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_bloc->add(SearchTestpass{text}); });
    // What the machine holds shows until the new load answers (an answer equal to it is not
    // emitted again); an earlier search is not this screen's.
    if (std::holds_alternative<TestpassSearchState>(m_bloc->state()))
        m_pane->showLoading();
    else
        apply(m_bloc->state());
    // Listening starts only after the current state has been applied by hand, and before the load
    // event is added.
    m_subscription = m_bloc->listen([this](const TestpassState& state) { apply(state); });
    m_bloc->add(LoadTestpassCategories{});
}

void TestPassScreen::apply(const TestpassState& state) {
    // These pointers refer to widgets in the pane's content, which is about to be replaced. They
    // are reset first, and only the branches that build a list or cards set them again.
    m_categoryCards.clear();
    m_list = nullptr;
    if (std::holds_alternative<TestpassCategoriesError>(state)) {
        m_pane->showError(std::get<TestpassCategoriesError>(state).message,
                          [this] { m_bloc->add(LoadTestpassCategories{}); });
    } else if (std::holds_alternative<TestpassCategoriesLoading>(state)) {
        m_pane->showLoading();
    } else if (std::holds_alternative<TestpassCategoriesNoData>(state)) {
        m_pane->showNoData(u"No tests found ! "_qs);
    } else if (const auto* search = std::get_if<TestpassSearchState>(&state)) {
        // Each search state gets a new list, with no exam id, so it searches by text alone.
        m_pane->show(m_list = new TestPassCategorywiseTests(QString(), search->text));
    } else if (const auto* loaded = std::get_if<TestpassCategoriesLoaded>(&state)) {
        showCategories(loaded->reply);
    } else {
        m_pane->show(new QWidget);
    }
}

void TestPassScreen::showCategories(const TestPassResponse& reply) {
    m_categories = reply.data;
    // A fresh list starts at its first category, highlight included.
    m_position = 0;
    // Without categories, or when the first has no id, the id is empty and the list below sends no
    // request.
    m_examId = m_categories.empty() ? QString() : categoryText(m_categories.front().examId);
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 8, 0, 0);
    auto* heading = new QLabel(u"Exam Categories"_qs);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* strip = new QScrollArea;
    // The fixed height leaves room for the cards' minimum height of 64. Vertical scrolling is off,
    // so the strip moves sideways only.
    strip->setFixedHeight(80);
    strip->setWidgetResizable(true);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget;
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
        auto* card = new TestPassCategoriesCard(m_categories[i], static_cast<int>(i) == m_position);
        // The index is captured, not the card, because select may replace the card.
        // m_categoryCards and m_categories have to stay in the same order.
        connect(card, &QPushButton::clicked, this, [this, i] { select(static_cast<int>(i)); });
        m_categoryCards.push_back(card);
        cards->addWidget(card);
    }
    // The stretch takes up the spare width, so a few cards stay together at the left.
    cards->addStretch();
    strip->setWidget(row);
    column->addWidget(strip);
    m_list = new TestPassCategorywiseTests(m_examId, QString());
    column->addWidget(m_list, 1);
    m_pane->show(view);
}

// Moves the highlight and points the existing list at the new category, without rebuilding the
// page.
void TestPassScreen::select(int position) {
    if (position < 0 || position >= static_cast<int>(m_categories.size())) return;
    m_position = position;
    m_examId = categoryText(m_categories[position].examId);
    for (std::size_t i = 0; i < m_categoryCards.size(); ++i) {
        // Cards restyle by being made again in place: the cheapest way to swap their look.
        TestPassCategoriesCard* old = m_categoryCards[i];
        const bool selected = static_cast<int>(i) == position;
        // Only cards whose look changes are made again: going from 0 to 2 replaces those two and
        // leaves card 1. Pressing the selected card replaces none, and setQuery then ignores the
        // unchanged query.
        if (old->selected() == selected) continue;
        auto* card = new TestPassCategoriesCard(m_categories[i], selected);
        // The click connection belonged to the old card, so the new one needs its own.
        connect(card, &QPushButton::clicked, this, [this, i] { select(static_cast<int>(i)); });
        delete old->parentWidget()->layout()->replaceWidget(old, card);  // the old card's layout item
        // deleteLater is required because this usually runs inside the clicked signal of the very
        // card being replaced.
        old->deleteLater();
        m_categoryCards[i] = card;
    }
    if (m_list) m_list->setQuery(m_examId, QString());
}

// --- Attempts --------------------------------------------------------------------------------

TestPassAttempts::TestPassAttempts(QWidget* parent) : QWidget(parent) {
    setObjectName(u"TestPassAttempts"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
    reload();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and do not cause a reload.
void TestPassAttempts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from a test or a result: a submission may have added or replaced one.
    if (!event->spontaneous()) reload();
}

// Builds the list anew from local storage on every call, so nothing has to be merged with the
// cards already there.
void TestPassAttempts::reload() {
    m_cards.clear();
    std::vector<QWidget*> rows;
    for (const auto& stored : LocalRepo::getAttemptedTests()) {
        TestTitleData test;
        try {
            test = TestTitleData::fromJson(stored);
        } catch (...) {
            continue;  // a stored copy that no longer reads is skipped, not shown broken
        }
        // Set before the test is copied into the card's parameters; a later change would not reach
        // the card.
        test.testPass = true;
        TestTitleCard::Params params;
        params.test = test;
        params.seriesLogo = QString::fromStdString(TestTitleData::text(test.thumbnail));
        params.bought = true;
        params.subjectId = QString::fromStdString(TestTitleData::text(test.testSubjectId));
        params.seriesId = QString::fromStdString(TestTitleData::text(test.testSeriesId));
        auto* card = new TestTitleCard(std::move(params));
        m_cards.push_back(card);
        rows.push_back(card);
    }
    // Also reached when attempts are stored but none of them could be read.
    if (rows.empty()) {
        m_pane->showNoData(QString::fromUtf8(kNoAttempts));
        return;
    }
    m_pane->show(scrollingColumn(rows));
}

// The route's fields become the screen's parameters; without an app bar the title is not used.
QWidget* makeScreen(const TestPassScreenRoute& route) {
    return new TestPassScreen({route.showAppBar, route.title});
}

QWidget* makeScreen(const TestPassAttemptsRoute&) { return new TestPassAttempts; }

QWidget* makeScreen(const TestPassCategorywiseTestsRoute& route) {
    return new TestPassCategorywiseTests(route.examId, route.search);
}

}  // namespace app
