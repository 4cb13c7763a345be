/*
 * Draws a live class's poll, its countdown and its leaderboard, each fed by its own watcher or
 * bloc. Every widget here that listens does so in its constructor and then applies the current
 * state once, so it is right before the first change arrives. A tap on an option goes from the
 * tile through Poll::tap to the bloc, and the result comes back through Poll::apply, which
 * rebuilds the tiles. Destructors drop the subscription before closing the source, because the
 * callbacks use the widget.
 */
#include "app/screens/live_views/poll.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"
#include "platform/ui/responsive.h"

namespace app {
namespace live_poll_view {

// Falls back to a fixed orange when no flavor is set up. The colour's own alpha is replaced by
// `opacity`, which must lie between 0 and 1.
QColor primaryColor(double opacity) {
    QColor color =
        QColor::fromRgba(FlavorConfig::exists() ? FlavorConfig::instance().primaryColor : 0xFFF38D1Bu);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The colour is taken by value, so the shared constants below keep their full opacity.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kGreen700(0x38, 0x8E, 0x3C);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kRed700(0xD3, 0x2F, 0x2F);

PollOptionsTile::PollOptionsTile(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"pollOption"_qs + QString::number(m_params.index));
    setCursor(Qt::PointingHandCursor);
    const platform::Responsive& screen = platform::Responsive::instance();
    const double heightShare = m_params.overlay ? (screen.isTablet() ? 12.0 : 16.0) : 10.0;
    setFixedHeight(std::max(36, static_cast<int>(screen.heightPercent(heightShare))));
    // A seventh or so of the screen's width, but at least 80: a width of 1440 gives 200, and
    // anything under 576 gives 80. Tiles in the panel get no fixed width and fill their column.
    if (m_params.overlay) setFixedWidth(std::max(80, static_cast<int>(screen.size().width() / 7.2)));
    setAccessibleName(optionText());
}

double PollOptionsTile::share() const { return m_params.poll.shareOf(m_params.index); }

// Empty until the user has voted, so the results stay hidden. The percentage is cut, not rounded:
// a share of 0.666 shows "66 %", and three equal shares show 33 each, adding up to 99.
QString PollOptionsTile::shareText() const {
    if (!m_params.voted) return {};
    return QString::number(static_cast<int>(share() * 100.0)) + u" %"_qs;
}

QString PollOptionsTile::optionText() const {
    return QString::fromStdString(m_params.poll.optionText(m_params.index));
}

// The correct option is tested first, so a right choice turns green and only a wrong one turns
// red. The correct option is also green when the user picked another. Before the vote, each tile
// has the same faint fill and gives nothing away.
QColor PollOptionsTile::boxFill() const {
    if (m_params.voted && m_params.poll.isCorrect(m_params.index)) return withOpacity(kGreen, 0.6);
    if (m_params.voted && m_params.chosen) return withOpacity(kRed, 0.6);
    return primaryColor(0.05);
}

// Must test in the same order as boxFill, or the bar and the box would disagree. Other options get
// a solid bar in the panel and an invisible one over the player.
QColor PollOptionsTile::barColor() const {
    if (m_params.voted && m_params.poll.isCorrect(m_params.index)) return kGreen700;
    if (m_params.voted && m_params.chosen) return kRed700;
    return m_params.overlay ? QColor(Qt::transparent) : primaryColor(1.0);
}

// Only the tiles that carry a verdict take the bar's colour; asking barColor for it keeps the two
// in step.
QColor PollOptionsTile::borderColor() const {
    if (m_params.voted && (m_params.poll.isCorrect(m_params.index) || m_params.chosen)) return barColor();
    return Qt::white;
}

void PollOptionsTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel because the border's pen is two wide and centred on the edge; without
    // this its outer half would be clipped.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The bar is painted before the box, whose translucent fill then tints it, and before the
    // text, which must stay readable on top.
    if (barFraction() > 0) {
        QRectF bar = area;
        bar.setWidth(area.width() * barFraction());
        painter.fillRect(bar, barColor());
    }
    painter.setPen(QPen(borderColor(), 2));
    painter.setBrush(boxFill());
    painter.drawRoundedRect(area, 6, 6);
    painter.setPen(Qt::white);
    QRectF text = area.adjusted(8, 0, -8, 0);
    QString trailing = shareText();
    if (m_params.chosen) trailing = u"✔ "_qs + trailing;
    if (!trailing.isEmpty()) {
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, trailing);
        // The option's text loses the width of the trailing text plus a gap of 6, so that a long
        // option wraps before it reaches the percentage.
        text.setRight(text.right() - painter.fontMetrics().horizontalAdvance(trailing) - 6);
    }
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, optionText());
}

void PollOptionsTile::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the tile cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_params.onTap)
        m_params.onTap(m_params.index);
}

}  // namespace live_poll_view

// The countdown.

PollTimer::PollTimer(const QString& pollKey, bool overlay, FirebaseHelper database, QWidget* parent)
    : QLabel(parent),
      m_watch(std::make_shared<PollWatch>(PollWatch::Kind::Timer, pollKey, std::move(database))) {
    setObjectName(u"pollTimer"_qs);
    setStyleSheet(u"color: white; font-weight: bold;"_qs);
    Q_UNUSED(overlay);
    // The countdown shows only once data has arrived and holds a text; otherwise the label is
    // hidden, not left blank.
    const auto apply = [this](const PollWatchState& state) {
        setText(state.text.value_or(QString()));
        setVisible(state.arrived && state.text.has_value());
    };
    m_subscription = m_watch->listen(apply);
    apply(m_watch->state());
}

PollTimer::~PollTimer() {
    // Dropped first so that closing the watcher cannot call back into a label that is being
    // destroyed.
    m_subscription.reset();
    m_watch->close();
}

// The leaderboard link and dialog.

PollLeaderBoard::PollLeaderBoard(const QString& pollKey, FirebaseHelper database, QWidget* parent)
    : QLabel(parent),
      m_pollKey(pollKey),
      m_database(database),
      m_watch(std::make_shared<PollWatch>(PollWatch::Kind::LeaderBoardSwitch, pollKey, std::move(database))) {
    setObjectName(u"pollLeaderBoardLink"_qs);
    setText(u"<u>View Leaderboard</u>"_qs);
    setCursor(Qt::PointingHandCursor);
    // The link is visible only while the leaderboard is switched on, and follows that switch as it
    // changes.
    const auto apply = [this](const PollWatchState& state) { setVisible(state.leaderBoardEnabled); };
    m_subscription = m_watch->listen(apply);
    apply(m_watch->state());
}

PollLeaderBoard::~PollLeaderBoard() {
    m_subscription.reset();
    m_watch->close();
}

// `n` counts from zero and the rank from one. With "First Second" and a score of 40 at n = 1 the
// pair is "2. First" and "40 Points"; only the part before the first space is kept. Past the end
// of the rows a dash stands in for both name and score, so a short board still fills its cells.
std::pair<QString, QString> PollLeaderBoard::cellTexts(const std::vector<PollLeaderBoardRow>& rows,
                                                       std::size_t n) {
    const QString rank = QString::number(n + 1) + u". "_qs;
    if (n >= rows.size()) return {rank + u"   -"_qs, u"    -"_qs};
    const QString name = rows[n].name.section(u' ', 0, 0);
    return {rank + name, QString::number(rows[n].score) + u" Points"_qs};
}

namespace live_poll_view {

// The dialog's body; it follows the leaderboard while it is open.
class LeaderBoardContent : public QWidget {
public:
    LeaderBoardContent(const QString& pollKey, FirebaseHelper database)
        : m_watch(std::make_shared<PollWatch>(PollWatch::Kind::LeaderBoard, pollKey, std::move(database))) {
        setObjectName(u"pollLeaderBoardDialog"_qs);
        setStyleSheet(u"#pollLeaderBoardDialog { background: white; }"_qs);
        auto* column = new QVBoxLayout(this);
        auto* title = new QHBoxLayout;
        const auto trophy = [this] {
            auto* image = new QLabel(this);
            image->setPixmap(QPixmap(u":/assets/images/trophy.png"_qs)
                                 .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            return image;
        };
        title->addStretch(1);
        title->addWidget(trophy());
        auto* label = new QLabel(u"Leaderboard"_qs, this);
        label->setObjectName(u"leaderBoardTitle"_qs);
        label->setStyleSheet(u"background: #D32F2F; color: white; font-weight: bold; padding: 4px 12px;"_qs);
        title->addWidget(label);
        title->addWidget(trophy());
        title->addStretch(1);
        column->addLayout(title);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        // The ten cells are created once and later only change their text. They fill the grid row
        // by row, two to a row: n = 3 lands in row 1, column 1, so ranks 3 and 4 sit side by side.
        for (int n = 0; n < 10; ++n) {
            auto* cell = new QWidget(this);
            cell->setObjectName(u"leaderBoardCell"_qs + QString::number(n));
            cell->setStyleSheet(u"#%1 { border-bottom: 1px solid #DDDDDD; }"_qs.arg(cell->objectName()));
            auto* row = new QHBoxLayout(cell);
            auto* name = new QLabel(cell);
            name->setObjectName(u"name"_qs);
            name->setWordWrap(true);
            // Limits a wrapped name to two lines so that a long one cannot stretch its row.
            name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
            auto* score = new QLabel(cell);
            score->setObjectName(u"score"_qs);
            row->addWidget(name, 1);
            row->addWidget(score);
            m_cells.push_back({name, score});
            grid->addWidget(cell, n / 2, n % 2);
        }
        column->addLayout(grid);
        setFixedWidth(500);
        // Keeps the dialog's size while the cells are hidden and waiting for data.
        setMinimumHeight(312);
        const auto apply = [this](const PollWatchState& state) {
            for (std::size_t n = 0; n < m_cells.size(); ++n) {
                const auto [name, score] = PollLeaderBoard::cellTexts(state.rows, n);
                m_cells[n].first->setText(name);
                m_cells[n].second->setText(score);
                // The label's parent is its cell, so this hides name, score and border together
                // until the first data arrives. After that even an empty board shows, with dashes.
                m_cells[n].first->parentWidget()->setVisible(state.arrived);
            }
        };
        m_subscription = m_watch->listen(apply);
        apply(m_watch->state());
    }
    ~LeaderBoardContent() override {
        m_subscription.reset();
        m_watch->close();
    }

private:
    std::shared_ptr<PollWatch> m_watch;
    platform::Subscription m_subscription;
    std::vector<std::pair<QLabel*, QLabel*>> m_cells;
};

}  // namespace live_poll_view

// The widget has no parent yet; whoever calls this must give it an owner.
QWidget* PollLeaderBoard::buildLeaderBoardDialog(const QString& pollKey, FirebaseHelper database) {
    return new live_poll_view::LeaderBoardContent(pollKey, std::move(database));
}

void PollLeaderBoard::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // The nearest navigator is preferred, then the global one. With neither, the tap does nothing.
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return;
    // The dialog gets its own watcher, built from the key and database kept for this purpose, and
    // nothing here waits for it to close.
    platform::fireAndForget(platform::showDialog(*navigator, buildLeaderBoardDialog(m_pollKey, m_database),
                                                 true, u"pollLeaderBoard"_qs),
                            u"PollLeaderBoard"_qs);
}

// The poll.

Poll::Poll(const QString& pollKey, bool overlay, FirebaseHelper database, QWidget* parent)
    : QWidget(parent),
      m_pollKey(pollKey),
      m_overlay(overlay),
      m_expanded(overlay),
      m_bloc(std::make_shared<LivePollBloc>(LivePollBloc::Options{pollKey, {}}, database)) {
    setObjectName(overlay ? u"livePoll"_qs : u"livePollPanel"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_box = new QWidget(this);
    m_box->setObjectName(u"pollBox"_qs);
    m_box->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_box);
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(8, 6, 8, 8);

    // The header is a button with a layout inside it, so the question and countdown sit within the
    // control that folds the poll.
    m_header = new QPushButton(m_box);
    m_header->setObjectName(u"pollHeader"_qs);
    m_header->setFlat(true);
    m_header->setCursor(Qt::PointingHandCursor);
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(4, 4, 4, 4);
    auto* icon = new QLabel(u"▤"_qs, m_header);
    icon->setObjectName(u"pollIcon"_qs);
    icon->setStyleSheet(u"color: white; font-size: 18px;"_qs);
    icon->setVisible(overlay);
    m_question = new QLabel(m_header);
    m_question->setObjectName(u"pollQuestion"_qs);
    m_question->setWordWrap(true);
    m_question->setStyleSheet(u"color: white; font-weight: bold;"_qs);
    // Clicks on the question pass through to the header button beneath.
    m_question->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow->addWidget(icon);
    headerRow->addWidget(m_question, 1);
    headerRow->addWidget(new PollTimer(pollKey, overlay, database, m_header));
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed in
    // it, so without this floor the row could be too low for its labels.
    m_header->setMinimumHeight(40);
    connect(m_header, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(m_header);

    m_body = new QWidget(m_box);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    // Over the player the options stand side by side at their fixed width; in the panel they are
    // stacked and share the column.
    if (overlay)
        m_rowsLayout = new QHBoxLayout;
    else
        m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(6);
    bodyColumn->addLayout(m_rowsLayout);
    m_error = new QLabel(m_body);
    m_error->setObjectName(u"pollError"_qs);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(u"color: white;"_qs);
    m_error->hide();
    bodyColumn->addWidget(m_error);
    column->addWidget(m_body);

    if (overlay) setFixedWidth(static_cast<int>(platform::Responsive::instance().widthPercent(62)));
    m_subscription = m_bloc->listen([this](const LivePollState& state) { apply(state); });
    // Besides showing the current poll, this first call sets the starting fold and the box's
    // colours: open over the player, folded in the panel.
    apply(m_bloc->state());
}

Poll::~Poll() {
    m_subscription.reset();
    m_bloc->close();
}

// Restyling has to follow each change because the panel's fill depends on whether it is open.
void Poll::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_body->setVisible(expanded);
    restyle();
}

// The colour is written with its alpha, which the default name() would drop: the overlay's fill
// comes out as "#82000000". The panel is paler when open (0.5) than when folded (0.8).
void Poll::restyle() {
    const QColor fill =
        m_overlay ? QColor(0, 0, 0, 130) : live_poll_view::primaryColor(m_expanded ? 0.5 : 0.8);
    m_box->setStyleSheet(
        u"#pollBox { background: %1; border-radius: 8px; } #pollHeader { border: none; "
        "background: transparent; text-align: left; }"_qs.arg(fill.name(QColor::HexArgb)));
}

// Ignored without a poll, after a choice and while a vote is still being sent, so a double tap
// casts one vote. The folding timer belongs to this widget and dies with it.
void Poll::tap(std::int64_t index) {
    const LivePollState& current = m_bloc->state();
    if (!current.poll || current.choice || current.voting) return;
    m_bloc->add(VoteLivePoll{index});
    // The poll folds away a moment after the tap, counted or not.
    QTimer::singleShot(kCollapseAfterVoteMs, this, [this] { setExpanded(false); });
}

void Poll::apply(const LivePollState& state) {
    setVisible(state.poll.has_value());
    // Deleted later, not at once, because a new state may arrive while a tile is still inside its
    // own mouse handler.
    for (auto* row : m_rows) row->deleteLater();
    m_rows.clear();
    if (state.poll) {
        m_question->setText(QString::fromStdString(state.poll->question));
        for (std::int64_t i = 0; i < state.poll->totalOptions; ++i) {
            live_poll_view::PollOptionsTile::Params params;
            params.voted = state.choice.has_value();
            // Before a vote the optional is empty and equals no index, so no tile is marked as
            // chosen.
            params.chosen = state.choice == i;
            params.overlay = m_overlay;
            params.index = i;
            params.poll = *state.poll;
            // Capturing `this` holds because the tiles are children of the body and go with the
            // poll.
            params.onTap = [this](std::int64_t index) { tap(index); };
            auto* row = new live_poll_view::PollOptionsTile(std::move(params), m_body);
            m_rowsLayout->addWidget(row, m_overlay ? 0 : 1);
            m_rows.push_back(row);
        }
    }
    m_error->setText(state.error);
    m_error->setVisible(!state.error.isEmpty());
    // Applies the present fold again instead of resetting it, so new results do not reopen a poll
    // the user has folded.
    setExpanded(m_expanded);
}

}  // namespace app
