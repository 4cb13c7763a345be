#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/quilo_timer.h"
#include "app/blocs/test_run/test_countdown.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QToolButton;

namespace app {

class QuestionNumberBloc;
class TestPaperBloc;
class TranslationQuestionBloc;

// The bar at the top of a running test: the countdown of the test or of the current section with
// its ring, pause and resume where the test allows them, the translation switch and the side
// panel's button. At the end of a section it moves the student on; at the end of the test it
// opens the time-out submission.
class TimerSectionWidget : public QWidget {
public:
    struct Params {
        std::shared_ptr<const TestAnswerPaper> answerPaper;
        nlohmann::ordered_json testTitleData;  // "title", "show_pause", "partial_marking", the links
        std::string subjectId;
        std::function<void(std::int64_t page)> jumpToPage;  // the shared question pager
        std::function<void()> openSidePanel;
        QuiloTimer::Clock clock = QuiloTimer::steadyClock();
    };

    explicit TimerSectionWidget(Params params, QWidget* parent = nullptr);
    ~TimerSectionWidget() override;

    const TestCountdown& countdown() const { return m_countdown; }
    QuiloTimer& timer() { return *m_timer; }
    QString timeText() const;
    bool isRunning() const { return m_running; }
    bool canPause() const { return m_canPause; }
    // The ring's tap: pauses a running count or resumes a paused one (only where allowed).
    void toggleRunning();

private:
    class Ring;

    void onTick(std::int64_t tick);
    void redraw();
    void openTimeOutDialog();

    Params m_params;
    TestCountdown m_countdown;
    std::unique_ptr<QuiloTimer> m_timer;
    std::int64_t m_counted = 0;  // ticks taken since the start or the last resume
    bool m_running = true;
    bool m_canPause = false;
    std::shared_ptr<QuestionNumberBloc> m_numbers;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<TranslationQuestionBloc> m_translation;
    bool m_translated = false;
    platform::Subscription m_numberSubscription;
    platform::Subscription m_paperSubscription;
    platform::Subscription m_translationSubscription;
    Ring* m_ring = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_translate = nullptr;
};

}  // namespace app
