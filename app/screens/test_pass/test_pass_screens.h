#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/testpass_bloc.h"
#include "app/models/test_pass_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class TestSeriesCard;
class TestSeriesOpener;
class TestTitleCard;

// One exam category of the test pass: its name in bold over its number of series; the selected
// card is filled with the accent colour.
class TestPassCategoriesCard : public QPushButton {
    Q_OBJECT

public:
    TestPassCategoriesCard(const TestPassData& category, bool selected, QWidget* parent = nullptr);
    bool selected() const { return m_selected; }

private:
    bool m_selected;
};

// The series of a test pass for an exam category or a search, as test-pass cards; a tap opens the
// series on the test-pass server. It asks once when made and when its category or search changes
// (never on a repaint), draws only the answers to its own request, and a failed list shows the
// error view with Retry.
class TestPassCategorywiseTests : public QWidget {
    Q_OBJECT

public:
    TestPassCategorywiseTests(QString examId, QString search, QWidget* parent = nullptr);

    void setQuery(const QString& examId, const QString& search);
    void reload();
    StatePane* pane() const { return m_pane; }
    const std::vector<TestSeriesCard*>& cards() const { return m_cards; }
    TestSeriesOpener* opener() const { return m_opener; }

private:
    void apply(const TestSeriesState& state);
    void showList(const std::vector<TestSeriesData>& received);

    LoadTestPassTests m_event;
    std::shared_ptr<TestSeriesBloc> m_bloc;
    platform::Subscription m_subscription;
    TestSeriesOpener* m_opener = nullptr;
    StatePane* m_pane = nullptr;
    std::vector<TestSeriesCard*> m_cards;
};

// The test-pass catalogue: a search box, then the exam categories with the series of the one
// selected, or the series that match a search.
class TestPassScreen : public QWidget {
    Q_OBJECT

public:
    struct Params {
        bool showAppBar = true;
        QString title;
    };
    explicit TestPassScreen(Params params, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    StatePane* pane() const { return m_pane; }
    const std::vector<TestPassCategoriesCard*>& categoryCards() const { return m_categoryCards; }
    TestPassCategorywiseTests* seriesList() const { return m_list; }
    QString selectedExamId() const { return m_examId; }
    int selectedPosition() const { return m_position; }

private:
    void apply(const TestpassState& state);
    void showCategories(const TestPassResponse& reply);
    void select(int position);

    std::shared_ptr<TestpassBloc> m_bloc;
    platform::Subscription m_subscription;
    QLineEdit* m_search = nullptr;
    StatePane* m_pane = nullptr;
    std::vector<TestPassData> m_categories;
    std::vector<TestPassCategoriesCard*> m_categoryCards;
    TestPassCategorywiseTests* m_list = nullptr;
    QString m_examId;
    int m_position = 0;
};

// The student's attempted test-pass tests, in the order stored, each a test card whose actions
// go to the test-pass server.
class TestPassAttempts : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNoAttempts = "No attempted tests at the moment !";
    explicit TestPassAttempts(QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    const std::vector<TestTitleCard*>& cards() const { return m_cards; }
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StatePane* m_pane = nullptr;
    std::vector<TestTitleCard*> m_cards;
};

}  // namespace app
