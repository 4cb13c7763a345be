/*
 * Drives a test's countdown from a one-second timer and shows it as text and as a ring. Ticks
 * become elapsed seconds, the countdown model advances by them, and the step it returns decides
 * whether to jump to another question or open the time-out dialog. Bloc subscriptions feed in the
 * current question, the translation state and the progress of the submission. The ring paints from
 * the bar's state and holds none of its own, so changes to the time or to running must ask it to
 * repaint.
 */
#include "app/screens/test_run/timer_section_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "app/models/json_read.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

// The thin progress ring, with the pause or play sign where the test may be paused.
class TimerSectionWidget::Ring : public QWidget {
public:
    explicit Ring(TimerSectionWidget* bar) : QWidget(bar), m_bar(bar) {
        setObjectName(u"timerRing"_qs);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 3));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::black, 3));
        // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. A
        // ring value of 0.25 gives -1440, a quarter turn from the start at 90 * 16, which is
        // twelve o'clock.
        const int span = static_cast<int>(-m_bar->countdown().ringValue() * 360.0 * 16.0);
        painter.drawArc(box, 90 * 16, span);
        if (!m_bar->canPause()) return;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QPointF c = box.center();
        if (m_bar->isRunning()) {
            painter.drawRect(QRectF(c.x() - 5, c.y() - 6, 3.5, 12));
            painter.drawRect(QRectF(c.x() + 1.5, c.y() - 6, 3.5, 12));
        } else {
            QPainterPath play;
            play.moveTo(c.x() - 4, c.y() - 6);
            play.lineTo(c.x() + 6, c.y());
            play.lineTo(c.x() - 4, c.y() + 6);
            play.closeSubpath();
            painter.drawPath(play);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // No check for pausing is needed here, since toggleRunning ignores the tap where the test
        // does not allow it.
        if (event->button() == Qt::LeftButton) m_bar->toggleRunning();
    }

private:
    TimerSectionWidget* m_bar;
};

// The countdown and the pause flag are read from m_params, not from the moved-from argument. This
// relies on m_params being declared before them in the class. The answer paper is dereferenced
// here, so it must not be null.
TimerSectionWidget::TimerSectionWidget(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_countdown(*m_params.answerPaper),
      m_canPause(json::textOrEmpty(m_params.testTitleData, "show_pause") == "1"),
      m_numbers(platform::BlocProvider::lookup<QuestionNumberBloc>(this)),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)),
      m_translation(platform::BlocProvider::lookup<TranslationQuestionBloc>(this)) {
    setObjectName(u"TimerSectionWidget"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#TimerSectionWidget { background: white; }"_qs);
    setFixedHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    m_ring = new Ring(this);
    row->addWidget(m_ring);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_time = new QLabel(this);
    m_time->setObjectName(u"timerText"_qs);
    m_time->setStyleSheet(u"font-weight: bold; font-size: 15px;"_qs);
    texts->addWidget(m_time);
    const QString title = QString::fromStdString(json::textOrEmpty(m_params.testTitleData, "title"));
    m_title = new QLabel(this);
    m_title->setObjectName(u"timerTitle"_qs);
    m_title->setText(title);
    m_title->setToolTip(title);
    texts->addWidget(m_title);
    row->addLayout(texts);
    row->addStretch(1);
    m_translate = new QToolButton(this);
    m_translate->setObjectName(u"translationButton"_qs);
    m_translate->setText(u"A/अ"_qs);
    m_translate->setAutoRaise(true);
    connect(m_translate, &QToolButton::clicked, this, [this] {
        m_translated = !m_translated;
        m_translation->add(TranslateLanguageEvent{m_translated});
    });
    row->addWidget(m_translate);
    auto* menu = new QToolButton(this);
    menu->setObjectName(u"sidePanelButton"_qs);
    menu->setText(u"☰"_qs);
    menu->setAutoRaise(true);
    connect(menu, &QToolButton::clicked, this, [this] {
        if (m_params.openSidePanel) m_params.openSidePanel();
    });
    row->addWidget(menu);

    auto showTranslation = [this](const TranslationQuestionState& state) {
        m_translate->setVisible(!std::holds_alternative<TranslationDisabled>(state));
        if (const auto* translated = std::get_if<IsTranslatedState>(&state))
            m_translated = translated->translated;
    };
    // The state held now is applied by hand first, so the button's visibility and m_translated are
    // right before any change arrives.
    showTranslation(m_translation->state());
    m_translationSubscription = m_translation->listen(showTranslation);
    m_numberSubscription = m_numbers->listen([this](const CurrentQuestionNumberState& state) {
        m_countdown.setCurrentQuestion(state.currQuestionNumber, *m_params.answerPaper);
    });
    m_paperSubscription = m_papers->listen([this](const TestPaperState& state) {
        // The submission reads the seconds left from the paper: they are written first.
        const auto* submission = std::get_if<TestPaperSubmission>(&state);
        // The ended state is tested before the submitted one, so a recorded attempt only stops the
        // clock and no longer writes the remaining time.
        if (submission && submission->ended) {
            // The attempt is recorded: the clock stops where it was, and time can no longer run out.
            if (m_timer) m_timer->cancel();
            m_running = false;
            m_ring->update();
        } else if (submission && submission->submitted) {
            m_papers->add(UpdateTotalTimeRemainingEvent{m_countdown.remaining()});
        }
    });
    // Created after the labels, the ring and the subscriptions, because a tick redraws through
    // them.
    m_timer = std::make_unique<QuiloTimer>([this](std::int64_t tick) { onTick(tick); }, m_params.clock);
    redraw();
}

TimerSectionWidget::~TimerSectionWidget() {
    if (m_timer) m_timer->cancel();
}

QString TimerSectionWidget::timeText() const { return m_time->text(); }

void TimerSectionWidget::toggleRunning() {
    if (!m_canPause) return;
    if (m_timer->isActive()) {
        m_timer->pauseTimer();
    } else {
        // A resumed timer counts from the start again. If 40 ticks had been taken before the pause
        // and this were not reset, the first new tick would give 1 - 40 = -39 and that second
        // would be dropped.
        m_counted = 0;
        m_timer->resume();
    }
    // Read back from the timer rather than flipped, so the sign on the ring follows what the timer
    // really does.
    m_running = m_timer->isActive();
    m_ring->update();
}

void TimerSectionWidget::onTick(std::int64_t tick) {
    // The count restarts at every resume; a stall delivers the seconds it missed at once.
    const std::int64_t seconds = tick - m_counted;
    // Stored before the early return, so the next difference is measured from this tick. With 10
    // taken, tick 14 advances the countdown by 4 seconds in one step.
    m_counted = tick;
    if (seconds <= 0) return;
    const TestCountdown::Step step = m_countdown.advance(seconds);
    redraw();
    if (step.jumpToQuestion) {
        // Questions count from 1 and pages from 0, so question 26 is on page 25. The pager is
        // moved first, then the bloc is told the new number.
        if (m_params.jumpToPage) m_params.jumpToPage(*step.jumpToQuestion - 1);
        m_numbers->add(UpdateCurrentQuestionNumberEvent{*step.jumpToQuestion});
    }
    if (step.timeOut) openTimeOutDialog();
}

void TimerSectionWidget::redraw() {
    m_time->setText(TestCountdown::formatRemaining(m_countdown.remaining()));
    m_ring->update();
}

void TimerSectionWidget::openTimeOutDialog() {
    ConfirmSubmissionDialogBox::open(
        this, ConfirmSubmissionDialogBox::paramsOf(m_params.testTitleData, m_params.subjectId, true));
}

}  // namespace app
