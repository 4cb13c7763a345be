#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/classic_course/card_frame.h"
#include "platform/bloc/subscription.h"

namespace app {

class LazyListView;
class StatePane;
class TestSeriesOpener;

// One quiz series in the list: its logo and, beside it, its title in bold.
class QuizSeriesCard : public CardFrame {
    Q_OBJECT

public:
    QuizSeriesCard(const QString& title, const QString& logo, QWidget* parent = nullptr);
};

// The quiz series, page by page from the root test-series machine: the next page is asked for
// when the list is scrolled to within 100 of its end while more may follow, and also, without a
// scroll, while the list is that short of filling its view (a tall window). A tap opens the
// series' one subject (or all its quizzes) in MainQuizTitle, or the subject list for several.
class QuizSeries : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNextPageDistance = 100;

    explicit QuizSeries(QString title, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    // The list while one is shown, else null.
    LazyListView* list() const { return m_list; }
    const std::vector<TestSeriesData>& series() const { return m_series; }
    // What follows the series in the list.
    enum class Trailing { none, blank, progress };
    Trailing trailing() const { return m_trailing; }
    TestSeriesOpener* opener() const { return m_opener; }

    void reload();

private:
    void apply(const TestSeriesState& state);
    void showSeries(const std::vector<TestSeriesData>& series, Trailing trailing);
    QWidget* row(QWidget* parent, int position);
    // Asks for the next page when the end of the list is within reach; `byScroll`: the student
    // scrolled.
    void nearEnd(bool byScroll);

    std::shared_ptr<TestSeriesBloc> m_bloc;
    TestSeriesListRequest m_request;
    platform::Subscription m_subscription;
    TestSeriesOpener* m_opener = nullptr;
    StatePane* m_pane = nullptr;
    LazyListView* m_list = nullptr;
    std::vector<TestSeriesData> m_series;
    Trailing m_trailing = Trailing::none;
    // Whether a scroll near the end asks for the next page: more may follow and none is on its way.
    bool m_mayLoadMore = false;
    // Whether a list short of its view asks without a scroll: not after a failed page.
    bool m_fillsOnItsOwn = true;
};

}  // namespace app
