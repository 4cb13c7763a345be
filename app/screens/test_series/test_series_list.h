#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/test_series/test_series_list_row.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class TestSeriesCard;
class TestSeriesOpener;

// A series list screen, drawn by its row of the table (TestSeriesListRow): the offline copy at
// once, then the server's list, each filtered, one card per series; a tap opens the series. It
// reads its copy and sends one request when made, one more whenever it is shown again, and one
// on Retry; it draws only the states of its own request. Every server list that is not empty
// becomes the new offline copy, and only a server list changes the push topics.
class TestSeriesList : public QWidget {
    Q_OBJECT

public:
    explicit TestSeriesList(TestSeriesListRow row, QWidget* parent = nullptr);

    const TestSeriesListRow& row() const { return m_row; }
    StatePane* pane() const { return m_pane; }
    // The cards shown, in order.
    const std::vector<TestSeriesCard*>& cards() const { return m_cards; }
    TestSeriesOpener* opener() const { return m_opener; }

    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply(const TestSeriesState& state);
    void showList(const std::vector<TestSeriesData>& received, bool fromCache);
    bool showingList() const { return !m_cards.empty(); }

    TestSeriesListRow m_row;
    TestSeriesListRequest m_request;
    std::shared_ptr<TestSeriesBloc> m_bloc;
    platform::Subscription m_subscription;
    TestSeriesOpener* m_opener = nullptr;
    StatePane* m_pane = nullptr;
    std::vector<TestSeriesCard*> m_cards;
    bool m_hidden = false;
};

}  // namespace app
