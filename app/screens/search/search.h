#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/search/search_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "platform/bloc/subscription.h"

class QLineEdit;
class QVBoxLayout;

namespace app {

class CustomListBuilder;
class TestSeriesOpener;

// The results of one section: a list of the cards the rest of the app uses for its kind.
class SearchResult : public QWidget {
    Q_OBJECT

public:
    using SeriesTapped = std::function<void(const TestSeriesData&)>;
    SearchResult(const SearchResponseModel& reply, const SearchExpansionTileData& section,
                 SeriesTapped onSeries, QWidget* parent = nullptr);

    SearchType type() const { return m_type; }
    // The cards made for the rows in view, in the reply's order.
    QList<QWidget*> cards() const;

private:
    SearchType m_type;
    CustomListBuilder* m_list = nullptr;
};

// One query over everything the institute offers: batches, folder courses, test series, store
// products and documents, shown as tabs by the number of results. Submitting the field searches;
// typing alone does not.
class Search : public QWidget {
    Q_OBJECT

public:
    explicit Search(QWidget* parent = nullptr);
    ~Search() override;

    QLineEdit* field() const { return m_field; }
    QWidget* content() const { return m_content; }
    // The series last tapped on any search screen.
    static std::optional<TestSeriesData> chosenTestSeries();

private:
    void apply(const SearchState& state);
    void showContent(QWidget* content);
    void openSeries(const TestSeriesData& series);
    void search(GetSearch query);

    std::shared_ptr<SearchBloc> m_bloc;
    platform::Subscription m_subscription;
    // Opens a tapped series as every series list does; none without the shared machine.
    TestSeriesOpener* m_opener = nullptr;
    QLineEdit* m_field = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    GetSearch m_asked;  // the last search sent, which Retry sends again
};

}  // namespace app
