/*
 * Lays out the answer summary of an OMR attempt: marking scheme, counts and one row of bubbles per
 * question. The bar at the top is built once, while showSummary() replaces everything below it for
 * each new summary state. The screen changes no answers: its back button asks the bloc to load the
 * question it came from, and its submit button hands the shown summary to the owner's callback. In
 * view-result mode both the countdown and the submit button are left out.
 */
#include "app/screens/omr/omr_test_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/helpers/asset_helper.h"
#include "app/models/number_text.h"
#include "app/screens/omr/omr_countdown_text.h"
#include "app/screens/omr/omr_test_options_builder.h"
#include "app/screens/omr/retire_part.h"

namespace app {
namespace {

// The object name set here is a default, which the two count pills replace with their own so that
// each can be found.
QLabel* pill(const QString& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"omrPill"_qs);
    label->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 10px; padding: 2px 10px;"
                       " font-weight: bold;")
            .arg(QLatin1String(colour)));
    return label;
}

QLabel* bold(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(u"font-weight: bold;"_qs);
    return label;
}

}  // namespace

OMRTestDetailsScreen::OMRTestDetailsScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"OMRTestDetailsScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#OMRTestDetailsScreen { background: #F5F5F5; }"_qs);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // Built once, so its countdown keeps the last second while the summary is rebuilt.
    auto* bar = new QWidget(this);
    bar->setObjectName(u"omrSummaryBar"_qs);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(u"#omrSummaryBar { background: white; }"_qs);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 16, 6);
    auto* back = new QToolButton(bar);
    back->setObjectName(u"omrSummaryBack"_qs);
    back->setText(u"\u2190"_qs);
    back->setAutoRaise(true);
    back->setStyleSheet(u"font-size: 20px;"_qs);
    connect(back, &QToolButton::clicked, this, [this] {
        // The bloc is held weakly, so it may be gone by the time of the press. Before the first
        // summary there is no question to return to, and the press does nothing.
        auto omr = m_params.omr.lock();
        if (omr && m_shown) omr->add(LoadQuestion{m_shown->index, m_shown->record});
    });
    m_back = back;
    barRow->addWidget(back);
    auto* title = bold(u"Back to Question Paper"_qs, bar);
    title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    barRow->addWidget(title);
    barRow->addStretch(1);
    // The timer is read only outside view-result mode, here and in the submit button, so that mode
    // never touches it.
    if (!m_params.viewResult) {
        auto* clock = new QVBoxLayout;
        clock->setSpacing(0);
        auto* icon = new QLabel(bar);
        icon->setPixmap(AssetHelper::pixmap(AssetHelper::time(), QSize(18, 18)));
        icon->setAlignment(Qt::AlignCenter);
        clock->addWidget(icon);
        clock->addWidget(new OmrCountdownText(m_params.timer, bar));
        barRow->addLayout(clock);
    }
    m_layout->addWidget(bar);
}

// Rebuilds the whole body instead of updating it, so the counts and bubbles all come from the same
// state. The old body is retired and m_rows cleared first, because those pointers lead into the
// old body.
void OMRTestDetailsScreen::showSummary(const TestSummaryLoaded& state) {
    retirePart(m_body);
    m_rows.clear();
    // Kept for the back button, which needs the index and record of the latest summary.
    m_shown = state;
    m_body = new QWidget(this);
    m_layout->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto record = state.record;

    auto* details = new QWidget(m_body);
    auto* detailRows = new QVBoxLayout(details);
    detailRows->setContentsMargins(16, 12, 16, 8);
    auto* count = new QHBoxLayout;
    count->addWidget(bold(u"Questions:"_qs, details));
    count->addWidget(new QLabel(QString::fromStdString(record->questions), details));
    count->addStretch(1);
    detailRows->addLayout(count);
    auto* first = new QHBoxLayout;
    first->addWidget(bold(u"Marking Scheme:"_qs, details));
    first->addWidget(pill(u"+"_qs + QString::fromStdString(number_text::decimalText(record->positiveMarks)),
                          "#43A047", details));
    first->addWidget(pill(u"-"_qs + QString::fromStdString(number_text::decimalText(record->negativeMarks)),
                          "#E53935", details));
    first->addStretch(1);
    detailRows->addLayout(first);
    auto* second = new QHBoxLayout;
    auto* unattempted = pill(QString::fromStdString(state.unattempted), "#757575", details);
    unattempted->setObjectName(u"omrNotAnsweredCount"_qs);
    second->addWidget(unattempted);
    second->addWidget(new QLabel(u"Not Answered"_qs, details));
    second->addSpacing(24);
    auto* attempted = pill(QString::fromStdString(state.attempted), "#43A047", details);
    attempted->setObjectName(u"omrAnsweredCount"_qs);
    second->addWidget(attempted);
    second->addWidget(new QLabel(u"Answered"_qs, details));
    second->addStretch(1);
    detailRows->addLayout(second);
    column->addWidget(details);

    auto* banner =
        new QLabel(u"<span style='color:#43A047'>\u27A4</span>&nbsp; Mark your answers below"_qs, m_body);
    banner->setContentsMargins(16, 6, 16, 6);
    banner->setStyleSheet(u"background: #E8F5E9; font-weight: bold;"_qs);
    column->addWidget(banner);

    auto* scroll = new QScrollArea(m_body);
    scroll->setObjectName(u"omrAnswerGrid"_qs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* grid = new QWidget;
    auto* gridRows = new QVBoxLayout(grid);
    gridRows->setContentsMargins(16, 8, 16, 8);
    // The count is stored as text. If it cannot be read as a whole number it becomes 0, and the
    // grid stays empty.
    const std::int64_t questions = number_text::readWhole(record->questions).value_or(0);
    for (std::int64_t q = 0; q < questions; ++q) {
        auto* line = new QWidget(grid);
        line->setObjectName(u"omrGridRow"_qs);
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        // Indexes start at 0 and labels at 1: a count of "180" gives indexes 0 to 179, shown as
        // Q-1 to Q-180. The bubbles below get the index, not the label.
        auto* number = bold(u"Q-"_qs + QString::number(q + 1), line);
        number->setFixedWidth(56);
        lineRow->addWidget(number);
        OMRTestOptionsBuilder::Params bubbles;
        bubbles.record = record;
        bubbles.index = static_cast<std::size_t>(q);
        bubbles.answerKey = m_params.answerKey;
        bubbles.answers = false;  // a tap here goes back to the question
        bubbles.omr = m_params.omr;
        lineRow->addWidget(new OMRTestOptionsBuilder(std::move(bubbles), line), 1);
        gridRows->addWidget(line);
        // The list only refers to the rows; the grid owns them.
        m_rows.push_back(line);
    }
    // Keeps a short list at the top instead of spreading its rows over the full height.
    gridRows->addStretch(1);
    scroll->setWidget(grid);
    column->addWidget(scroll, 1);

    // The previous button went with the old body, so the pointer is reset; in view-result mode it
    // stays null.
    m_submit = nullptr;
    if (!m_params.viewResult) {
        m_submit = new QPushButton(u"Submit Test"_qs, m_body);
        m_submit->setObjectName(u"omrSubmitTest"_qs);
        m_submit->setMinimumHeight(48);
        m_submit->setCursor(Qt::PointingHandCursor);
        m_submit->setStyleSheet(
            u"QPushButton { background: #FFB300; color: #212121; font-weight: bold; border: none; }"_qs);
        // Copied because the state is borrowed for this call only, while the press comes later.
        // Each button thus submits the summary it was built with.
        const TestSummaryLoaded shown = state;
        connect(m_submit, &QPushButton::clicked, this, [this, shown] {
            // Before the first second there is no remaining time to submit with.
            if (!std::holds_alternative<TimeUpdated>(m_params.timer->state())) return;
            if (m_params.submit) m_params.submit(shown);
        });
        column->addWidget(m_submit);
    }
}

}  // namespace app
