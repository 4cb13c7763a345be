#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/test_series/test_title_bloc.h"
#include "app/models/test_series_data.h"
#include "app/screens/test_series/test_title_tabs.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;
class TabLayout;

// The tests of a series (or of one of its subjects) in tabs: objective tests, PDF and OMR tests,
// subjective tests and the messenger groups, ordered by the server configuration. It loads when
// made, again when the page above it closes (back from a test or a result), and follows the root
// machine's reloads; states of other series' requests are not its own. The quiz series open the
// same page on a test-title machine of its own, with the fixed tabs of what the series has.
class MainTestTitle : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    struct Params {
        QString logo;
        QString title;
        TestSeriesData series;
        QString subjectId = QStringLiteral("-1");
        bool isTestPass = false;
        // Whose test-title machine it asks: the root one, or one of its own that lives and ends
        // with the page (nothing else then sees or reloads its lists).
        enum class Machine { root, own };
        Machine machine = Machine::root;
        // The configuration's tab order and labels, the messenger groups and the tests tab of a
        // series not bought; else the fixed tabs "Test Title", "Test Pdf", "Test Subjective", each
        // only when it has tests.
        bool configuredTabs = true;
        QString screenName = QStringLiteral("MainTestTitle");
    };

    explicit MainTestTitle(Params params, QWidget* parent = nullptr);

    void load();
    void routeShownAgain() override { load(); }

    StatePane* pane() const { return m_pane; }
    // The tabs shown (none while loading or for one page without a tab bar), and their pages.
    const std::vector<TestTitleTab>& tabs() const { return m_tabs; }
    TabLayout* tabLayout() const { return m_tabLayout; }
    // Whether the tabs' header shows the title as scrolling text (a title of more than 55).
    bool titleScrolls() const { return m_titleScrolls; }
    QWidget* page(TestTitleTab::Kind kind) const;

private:
    void apply(const TestTitleState& state);
    void showLoaded(const TestTitleLoaded& loaded);
    QWidget* framed(QWidget* body);
    QWidget* makePage(const TestTitleTab& tab, const TestTitleLoaded& loaded);

    Params m_params;
    QString m_seriesId;
    TestTitleRequest m_request;
    std::shared_ptr<TestTitleBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<TestTitleTab> m_tabs;
    std::vector<std::pair<TestTitleTab::Kind, QWidget*>> m_pages;
    TabLayout* m_tabLayout = nullptr;
    bool m_showsTests = false;
    bool m_titleScrolls = false;
};

}  // namespace app
