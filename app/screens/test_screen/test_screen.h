#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/quilo_timer.h"
#include "app/blocs/test_run/test_paper_state.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QHBoxLayout;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace app {

class DrawerHost;
class IsAttemptedBloc;
class QuestionNumberBloc;
class QuestionPageController;
class QuestionPageView;
class TestEndDrawer;
class TestPaperBloc;
class TimerSectionWidget;

// The screen of a running objective test: the timer bar, the section tabs, the question page and
// the bottom panel, with the side panel at its end edge. It starts the test paper's state machine
// and, once the paper is there, keeps every part in step with the current question. A back
// request while the test runs asks first: the answers live only in memory until submitted.
class TestScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT
public:
    struct Params {
        nlohmann::ordered_json test;  // the TestTitleData
        std::string subjectId;        // "-1" when opened by id, empty for a test-maker test
        std::optional<nlohmann::ordered_json> testMakerParams;
        bool testPass = false;  // a test of a test pass: its paper and submission ask the test-pass server
        QuiloTimer::Clock clock = QuiloTimer::steadyClock();
    };

    static constexpr const char* kAttemptCurrent = "Please attempt the current question";
    static constexpr const char* kNoSectionQuestions = "No questions are available in this section";

    explicit TestScreen(Params params, QWidget* parent = nullptr);
    ~TestScreen() override;

    // What is on screen now: "loading", "error" or "test".
    QString shownPart() const;
    QuestionPageController* controller() const { return m_controller; }
    QuestionPageView* questionPage() const { return m_questionPage; }
    TimerSectionWidget* timerBar() const { return m_timer; }
    TestEndDrawer* sidePanel() const { return m_drawer; }
    DrawerHost* sidePanelHost() const { return m_drawerHost; }
    // The page from this width on keeps the side panel beside the question; narrower, the panel
    // is a drawer the timer bar opens.
    static constexpr int kPanelBesideFromWidth = 960;
    static constexpr int kPanelBesideWidth = 320;
    bool panelBeside() const { return m_panelBeside; }
    QWidget* backArrow() const { return m_back; }
    QWidget* forwardArrow() const { return m_forward; }
    std::vector<QToolButton*> sectionTabs() const { return m_tabs; }
    int bodiesBuilt() const { return m_bodiesBuilt; }

    void tapSection(std::size_t index);
    void goForward();
    void goBack();
    void clearResponse();
    void saveAndNext();
    void openSidePanel();
    // After a failed fetch the student can try again or leave.
    void retry();

    bool routeWillPop() override;
    // The server recorded the attempt: the paper takes no more input.
    bool isLocked() const { return m_locked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void start();
    // Puts the side panel beside the question or in its drawer, as the page's width asks.
    void placePanel();
    void onPaper(const TestPaperState& state);
    void buildTest(const std::shared_ptr<const TestAnswerPaper>& paper);
    void refreshTabs();
    void refreshControls();
    void lock();
    bool moveTo(std::int64_t number, bool checkAttempt, bool forward);
    std::shared_ptr<const TestAnswerPaper> paper() const;
    std::int64_t current() const;
    std::int64_t questionCount() const;

    Params m_params;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<QuestionNumberBloc> m_numbers;
    std::shared_ptr<IsAttemptedBloc> m_attempted;
    platform::Subscription m_paperSubscription;
    platform::Subscription m_numberSubscription;
    platform::Subscription m_attemptedSubscription;
    QuestionPageController* m_controller = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_errorView = nullptr;
    QWidget* m_errorMessage = nullptr;
    QWidget* m_testBody = nullptr;
    TimerSectionWidget* m_timer = nullptr;
    QHBoxLayout* m_tabRow = nullptr;
    std::vector<QToolButton*> m_tabs;
    QuestionPageView* m_questionPage = nullptr;
    QWidget* m_back = nullptr;
    QWidget* m_forward = nullptr;
    TestEndDrawer* m_drawer = nullptr;
    DrawerHost* m_drawerHost = nullptr;
    QWidget* m_panelDock = nullptr;
    QHBoxLayout* m_controls = nullptr;
    std::vector<QWidget*> m_controlButtons;  // "Clear Response" and "Save & Next"
    bool m_panelBeside = false;
    int m_bodiesBuilt = 0;
    bool m_locked = false;
};

}  // namespace app
