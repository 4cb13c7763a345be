/*
 * Sends a text query to a SearchBloc and shows each state that comes back as the one content
 * widget below the search bar: loading, a failure with a retry, no results, or tabs of results.
 * Submitting the field calls search(), which records the query and adds it to the bloc; apply()
 * turns each reported state into a widget and showContent() swaps it in. Each tab holds a
 * SearchResult, which builds the cards of one section as they are needed. A tap on a series card
 * comes back through a callback to openSeries(), which stores the series in a slot shared by all
 * search screens and then opens it.
 */
#include "app/screens/search/search.h"

#include "app/screens/routes/search_routes.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/store/store_card.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/ui/back_arrow_button.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "app/core/errors/error_view.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/routes/study_material_routes.h"

namespace app {
namespace {

// The static is made on first use and outlives any one screen, so the last tapped series can still
// be read after its Search is gone. It returns a reference because openSeries() writes through it.
std::optional<TestSeriesData>& chosenSeries() {
    static std::optional<TestSeriesData> series;
    return series;
}

// A missing value and a JSON null both become an empty string. A string is read directly because
// dump() would keep its quotes; other types are dumped, so the number 42 and the string "42" both
// give 42.
QString textOf(const TestSeriesData::Value& value) {
    if (!value || value->is_null()) return {};
    return value->is_string() ? QString::fromStdString(value->get<std::string>())
                              : QString::fromStdString(value->dump());
}

}  // namespace

SearchResult::SearchResult(const SearchResponseModel& reply, const SearchExpansionTileData& section,
                           SeriesTapped onSeries, QWidget* parent)
    : QWidget(parent), m_type(section.type) {
    // One maker and one binder per result, in the reply's order: the list makes a card as it comes
    // into view, and a card that scrolls out shows a result that comes in.
    std::vector<std::function<QWidget*(QWidget*)>> makers;
    // Both vectors are indexed by row, so every case must add one maker and one binder per record.
    // The lambdas hold copies of their records because they run long after the constructor
    // returns, when the reply may be gone. A list missing from the reply is read as an empty one
    // and gives no rows.
    std::vector<std::function<bool(QWidget*)>> binders;
    switch (m_type) {
        case SearchType::course:
            for (const AllCourseData& course : reply.courses.value_or(std::vector<AllCourseData>{})) {
                makers.emplace_back([course, expiry = section.expiryFlag](QWidget*) {
                    return screenFor(MyCourseCardRoute{course, expiry});
                });
                binders.emplace_back([course](QWidget* made) {
                    // The cast gives null for a widget of another class, and the binder then
                    // answers false instead of filling the wrong kind of card.
                    auto* shown = qobject_cast<MyCourseCard*>(made);
                    return shown && shown->bind(std::nullopt, course);
                });
            }
            break;
        case SearchType::folderCourse:
            for (const AllCourseData& course :
                 reply.coursesWithFolder.value_or(std::vector<AllCourseData>{})) {
                makers.emplace_back([course](QWidget* parent) -> QWidget* {
                    FolderLevelCourseTile::Params params;
                    params.course = course;
                    params.maxLines = 3;
                    return new FolderLevelCourseTile(std::move(params), parent);
                });
                binders.emplace_back([course](QWidget* made) {
                    auto* shown = qobject_cast<FolderLevelCourseTile*>(made);
                    return shown && shown->bind(course);
                });
            }
            break;
        case SearchType::product:
            for (const SearchProductModel& product :
                 reply.products.value_or(std::vector<SearchProductModel>{})) {
                makers.emplace_back([product](QWidget*) {
                    // The conversion of the product runs inside the guard too, so an exception
                    // from it is handled like one from making the card.
                    return ErrorView::guard(
                        [&] { return screenFor(StoreCardRoute{StoreData::fromSearchProduct(product)}); },
                        StoreCardRoute::name.toString());
                });
                // The Orvallis card is made anew.
                binders.emplace_back([product](QWidget* made) {
                    auto* shown = qobject_cast<StoreCard*>(made);
                    return shown && shown->bind(StoreData::fromSearchProduct(product));
                });
            }
            break;
        case SearchType::docs:
            for (const nlohmann::ordered_json& document :
                 reply.notes2.value_or(std::vector<nlohmann::ordered_json>{})) {
                // A record that does not read gets the error view.
                makers.emplace_back([document](QWidget*) {
                    return ErrorView::guard(
                        [&] { return screenFor(Notes2PdfTileRoute{Notes2Pdfdata::fromJson(document)}); },
                        Notes2PdfTileRoute::name.toString());
                });
                binders.emplace_back([document](QWidget* made) {
                    auto* shown = qobject_cast<Notes2PdfTile*>(made);
                    // A row that was given an error view earlier fails this cast, so a document is
                    // never bound to it.
                    if (!shown) return false;
                    try {
                        return shown->bind(Notes2Pdfdata::fromJson(document), 0);
                    } catch (const std::exception&) {
                        return false;  // a record that does not read gets the error view
                    }
                });
            }
            break;
        case SearchType::testSeries:
            for (const TestSeriesData& series : reply.testSeries.value_or(std::vector<TestSeriesData>{})) {
                // Maker and binder share these values, so a recycled card shows the same texts as
                // a newly made one.
                const TestSeriesCard::Params params{
                    .id = textOf(series.id), .logo = textOf(series.logo), .title = textOf(series.title)};
                // Holds its own copy of the series. The binder passes it along with the new texts;
                // without that, a recycled card would still open the series it showed before.
                const auto tapped = [onSeries, series] { onSeries(series); };
                makers.emplace_back([params, tapped](QWidget* parent) -> QWidget* {
                    return new TestSeriesCard(params, tapped, parent);
                });
                binders.emplace_back([params, tapped](QWidget* made) {
                    auto* shown = qobject_cast<TestSeriesCard*>(made);
                    return shown && shown->bind(params, tapped);
                });
            }
            break;
    }
    // Counted before the vector is moved into the builder below, which leaves nothing here to
    // count.
    const int count = static_cast<int>(makers.size());
    m_list = new CustomListBuilder({.itemCount = count,
                                    .itemBuilder =
                                        [makers = std::move(makers)](QWidget* parent, int position) {
                                            QWidget* made =
                                                makers[static_cast<std::size_t>(position)](parent);
                                            // Several makers ignore the parent they are given, so
                                            // it is set here for every card, which also settles
                                            // who owns it.
                                            made->setParent(parent);
                                            return made;
                                        }},
                                   this);
    // The rows of one result all come from a single case of the switch, and kind is left empty.
    // Telling a fitting widget from another, such as an error view, falls to the cast in each
    // binder.
    m_list->setRowRecycler({.kind = {}, .bind = [binders = std::move(binders)](QWidget* made, int position) {
                                return binders[static_cast<std::size_t>(position)](made);
                            }});
    m_list->setLeadingGap(8);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_list);
}

// Rows without a widget are skipped, so an index in this list is not a row number: if only rows 3
// to 5 have cards, the first entry is row 3.
QList<QWidget*> SearchResult::cards() const {
    QList<QWidget*> shown;
    for (int i = 0; i < m_list->itemCount(); ++i)
        if (QWidget* card = m_list->rowWidget(i)) shown.append(card);
    return shown;
}

Search::Search(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Search"_qs);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the white background from applying to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#Search { background: white; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 6, 12, 6);
    auto* back = new BackArrowButton(bar);
    row->addWidget(back);
    row->addSpacing(8);
    m_field = new QLineEdit(bar);
    m_field->setPlaceholderText(u"Search"_qs);
    m_field->addAction(AssetHelper::searchIconImage(), QLineEdit::LeadingPosition);
    m_field->setStyleSheet(
        u"QLineEdit { background: white; border: 1px solid #D4D4D4; border-radius: 20px; padding: 6px 10px; }"_qs);
    row->addWidget(m_field, 1);
    column->addWidget(bar);
    auto* body = new QWidget(this);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body, 1);

    // The screen's own machine with its own API helper; it ends with the screen.
    m_bloc = std::make_shared<SearchBloc>();
    // The callback uses m_body through showContent(), so the layout has to exist by now.
    // m_subscription is declared after m_bloc and is therefore destroyed before it.
    m_subscription = m_bloc->listen([this](const SearchState& state) { apply(state); });
    // Nothing is checked first: an empty text is searched too.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        m_field->clearFocus();
        // The text is read at the moment of submission and sent as typed, without trimming.
        search(GetSearch{m_field->text(), u"Dashboard"_qs, QString(), QString(), u"0"_qs});
    });
    // Without the shared test-series machine (a screen made on its own) a tapped series opens nothing.
    try {
        m_opener = new TestSeriesOpener(this, platform::BlocProvider::lookup<TestSeriesBloc>(this));
    } catch (const std::logic_error&) {
        m_opener = nullptr;
    }
}

// The body runs before any member is destroyed, so the bloc is closed even if something else still
// shares it.
Search::~Search() { m_bloc->close(); }

void Search::search(GetSearch query) {
    // Copied before the move below empties the query. The parameter is taken by value, so a retry
    // can pass m_asked itself.
    m_asked = query;
    m_bloc->add(std::move(query));
}

std::optional<TestSeriesData> Search::chosenTestSeries() { return chosenSeries(); }

void Search::apply(const SearchState& state) {
    if (std::holds_alternative<Searching>(state)) return showContent(new Loading);
    // The retry reads m_asked when it is pressed, not when the view is made, so it repeats the
    // latest query.
    if (const auto* error = std::get_if<SearchError>(&state))
        return showContent(LoadFailureView::forMessage(error->message, [this] { search(m_asked); }));
    const auto* loaded = std::get_if<SearchLoaded>(&state);
    // A state that is none of the three handled here leaves the area under the bar empty.
    if (!loaded) return showContent(nullptr);
    const SearchResponseModel& reply = loaded->reply;
    // A list the reply lacks and a list with no entries count the same.
    const auto empty = [](const auto& list) { return !list || list->empty(); };
    // Documents alone count as no results.
    if (empty(reply.courses) && empty(reply.testSeries) && empty(reply.products) &&
        empty(reply.coursesWithFolder))
        return showContent(new NoData(u"No Results"_qs));
    std::vector<SearchExpansionTileData> kept;
    // Works on a copy because the state is const. Sections without results get no tab.
    std::copy_if(loaded->sections.begin(), loaded->sections.end(), std::back_inserter(kept),
                 [](const SearchExpansionTileData& section) { return section.resultCount >= 1; });
    // The largest section comes first, and the stable sort keeps equal ones in their given order:
    // counts of 2, 0, 5 and 2 become 5, 2, 2, with the earlier 2 still ahead.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.resultCount > b.resultCount; });
    TabLayout::Params params;
    // A section titled "Store" with 5 results gets the tab "Store (5)". SearchResult copies the
    // records it needs, so the local list may end with this call.
    for (const SearchExpansionTileData& section : kept)
        params.tabs.emplace_back(
            section.title + u" ("_qs + QString::number(section.resultCount) + u")"_qs,
            new SearchResult(reply, section, [this](const TestSeriesData& series) { openSeries(series); }));
    showContent(new TabLayout(std::move(params)));
}

void Search::showContent(QWidget* content) {
    // Deletion waits for the event loop because the old content can be the failure view whose
    // retry button is still handling the press that led here. Passing null only clears the area.
    if (m_content) m_content->deleteLater();
    m_content = content;
    if (content) m_body->addWidget(content);
}

void Search::openSeries(const TestSeriesData& series) {
    if (!m_opener) return;
    // Stored before the opener runs, so whatever it starts can already read the choice. Without an
    // opener the earlier choice stays as it was.
    chosenSeries() = series;
    m_opener->open(series);
}

QWidget* makeScreen(const SearchRoute&) { return new Search; }

}  // namespace app
