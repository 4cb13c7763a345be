/*
 * Shows a poll as a card with its question, an arrow and a body that exists only while the card is
 * open. Opening creates an ActiveCommunityPoll, which makes its own bloc and rebuilds its rows
 * from each state the bloc sends. A tap on a row goes to the bloc as a vote, and the result comes
 * back as a new state, so the rows keep no vote of their own. Closing deletes the body and with it
 * the bloc's subscription, while the card's height is animated between the two sizes.
 */
#include "app/screens/live_views/community_poll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

#include "app/blocs/live/community_poll_bloc.h"
#include "app/ui/loading.h"

#include "platform/ui/responsive.h"

namespace app {
namespace community_poll_view {

const QColor kCommunityGreen(0x4C, 0xAF, 0x50);
const QColor kCommunityGreen700(0x38, 0x8E, 0x3C);
const QColor kCommunityRed(0xF4, 0x43, 0x36);
const QColor kCommunityRed700(0xD3, 0x2F, 0x2F);
const QColor kCommunityBlue(0x21, 0x96, 0xF3);
const QColor kCommunityGrey800(0x42, 0x42, 0x42);

// The colour is taken by value, so the shared constants keep their full opacity.
QColor faded(QColor color) {
    color.setAlphaF(0.6f);
    return color;
}

PollOptionsTile::PollOptionsTile(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"communityPollOption"_qs + QString::number(m_params.index));
    setCursor(Qt::PointingHandCursor);
    // The height is cut to whole pixels and held at 32 or more: 43.9 gives 43, and 25.6 gives 32.
    setFixedHeight(std::max(32, static_cast<int>(platform::Responsive::instance().heightPercent(5.0))));
    setAccessibleName(optionText());
}

double PollOptionsTile::share() const { return m_params.poll.shareOf(m_params.index); }

// Empty until the student has voted. The share is a fraction and is cut, not rounded: 0.667 reads
// "66 %", so the rows may add up to less than 100.
QString PollOptionsTile::shareText() const {
    if (!m_params.voted) return {};
    return QString::number(static_cast<int>(share() * 100.0)) + u" %"_qs;
}

QString PollOptionsTile::optionText() const {
    return QString::fromStdString(m_params.poll.optionText(m_params.index));
}

// The correct option is tested first, so it is green even when chosen; red is left for a wrong
// choice. An invalid colour means no fill.
QColor PollOptionsTile::boxFill() const {
    if (judged() && m_params.poll.isCorrect(m_params.index)) return faded(kCommunityGreen);
    if (judged() && m_params.chosen) return faded(kCommunityRed);
    return {};
}

QColor PollOptionsTile::barColor() const {
    if (judged() && m_params.poll.isCorrect(m_params.index)) return kCommunityGreen700;
    if (judged() && m_params.chosen) return kCommunityRed700;
    return kCommunityBlue;
}

// A judged row that is correct or chosen takes its bar's colour. Otherwise the student's choice is
// outlined in blue and the other rows in grey.
QColor PollOptionsTile::borderColor() const {
    if (judged() && (m_params.poll.isCorrect(m_params.index) || m_params.chosen)) return barColor();
    return m_params.voted && m_params.chosen ? kCommunityBlue : kCommunityGrey800;
}

void PollOptionsTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 px outline is centred on this rectangle's edge, so an inset of 1 keeps its outer half
    // inside the widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (barFraction() > 0) {
        QRectF bar = area;
        bar.setWidth(area.width() * barFraction());
        painter.fillRect(bar, barColor());
    }
    // The box is drawn after the bar, and its 60 % fill lets the bar show through.
    painter.setPen(QPen(borderColor(), 2));
    painter.setBrush(boxFill().isValid() ? QBrush(boxFill()) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(area, 6, 6);
    painter.setPen(palette().color(QPalette::WindowText));
    QRectF text = area.adjusted(8, 0, -8, 0);
    QString trailing = shareText();
    if (m_params.chosen) trailing = u"✔ "_qs + trailing;
    if (!trailing.isEmpty()) {
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, trailing);
        // Keeps a long option clear of the trailing text: in a row 300 wide the text area runs
        // from 9 to 291, and a trailing text of 40 ends the option at 245.
        text.setRight(text.right() - painter.fontMetrics().horizontalAdvance(trailing) - 6);
    }
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, optionText());
}

void PollOptionsTile::mouseReleaseEvent(QMouseEvent* event) {
    // The release also arrives when the pointer has left the row, so the position is checked and
    // dragging off cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_params.onTap)
        m_params.onTap(m_params.index);
}

}  // namespace community_poll_view
ActiveCommunityPoll::ActiveCommunityPoll(QString pollId, bool active, FirebaseHelper database,
                                         QWidget* parent)
    : QWidget(parent),
      m_bloc(std::make_shared<CommunityPollBloc>(std::move(pollId), active, std::move(database))) {
    setObjectName(u"activeCommunityPoll"_qs);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 4, 0, 0);
    m_rows->setSpacing(6);
    m_subscription = m_bloc->listen([this](const CommunityPollState& state) { apply(state); });
    // Draws the state the bloc already has, without waiting for its next change.
    apply(m_bloc->state());
}

ActiveCommunityPoll::~ActiveCommunityPoll() {
    // Ends the subscription before closing, so that nothing sent while closing can reach apply()
    // on a widget being destroyed.
    m_subscription.reset();
    m_bloc->close();
}

// Clears the rows and builds them anew for each state. An unavailable poll leaves the body empty,
// and a poll not yet loaded shows the loading component.
void ActiveCommunityPoll::apply(const CommunityPollState& state) {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A layout item does not own its widget, so both are released. The widget goes later
        // because this state may come from a tap on that very row, whose handler would still be
        // running.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    if (state.unavailable) return;
    if (!state.poll) {
        m_rows->addWidget(new Loading(this), 0, Qt::AlignHCenter);
        return;
    }
    for (std::int64_t index = 0; index < state.poll->totalOptions; ++index) {
        community_poll_view::PollOptionsTile::Params params;
        params.voted = state.selectedOptionIndex.has_value();
        // An empty optional equals no index, so before a vote not even option 0 counts as chosen.
        params.chosen = state.selectedOptionIndex == index;
        params.index = index;
        params.poll = *state.poll;
        // The weak pointer keeps a row from prolonging the bloc's life; a tap after the bloc has
        // gone does nothing.
        params.onTap = [bloc = std::weak_ptr(m_bloc)](std::int64_t option) {
            if (auto machine = bloc.lock()) machine->add(VoteCommunityPoll{option});
        };
        m_rows->addWidget(new community_poll_view::PollOptionsTile(std::move(params), this));
    }
    if (!state.error.isEmpty()) {
        auto* error = new QLabel(state.error, this);
        error->setObjectName(u"communityPollError"_qs);
        error->setWordWrap(true);
        error->setStyleSheet(u"color: #D32F2F;"_qs);
        m_rows->addWidget(error);
    }
}

// A poll with status "0" starts open and one with another status starts closed; status "1" is what
// makes an opened body active.
CommunityPoll::CommunityPoll(const ChatData& message, std::optional<FirebaseHelper> database, QWidget* parent)
    : QWidget(parent),
      m_message(message),
      m_database(std::move(database)),
      m_expanded(message.pollStatus == "0") {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* question = new QLabel(QString::fromStdString(message.question.value_or(std::string())), this);
    question->setObjectName(u"communityPollQuestion"_qs);
    question->setTextFormat(Qt::RichText);
    question->setWordWrap(true);
    question->setOpenExternalLinks(false);
    top->addWidget(question, 1);
    m_arrow = new QToolButton(this);
    m_arrow->setObjectName(u"communityPollArrow"_qs);
    m_arrow->setAutoRaise(true);
    m_arrow->setCursor(Qt::PointingHandCursor);
    connect(m_arrow, &QToolButton::clicked, this, &CommunityPoll::toggle);
    top->addWidget(m_arrow, 0, Qt::AlignTop);
    column->addLayout(top);
    // Needs the arrow and the layout, so it follows both.
    showBody();
}

void CommunityPoll::toggle() {
    // Taken before the body changes, as the height the animation starts from.
    const int from = height();
    m_expanded = !m_expanded;
    showBody();
    animateHeight(from);
}

// The wrapped texts need more height in a narrower card, so the layout is asked for its height at
// the current width. It is asked directly because the animation fixes the widget's own height.
int CommunityPoll::naturalHeight() const {
    QLayout* rows = layout();
    return rows->hasHeightForWidth() ? rows->totalHeightForWidth(width()) : rows->totalSizeHint().height();
}

void CommunityPoll::animateHeight(int from) {
    if (!isVisible()) return;  // a card not yet shown takes its height when it is laid out
    if (!m_heightAnimation) {
        m_heightAnimation = new QVariantAnimation(this);
        m_heightAnimation->setObjectName(u"communityPollHeight"_qs);
        m_heightAnimation->setDuration(kHeightAnimationMs);
        m_heightAnimation->setEasingCurve(QEasingCurve::InOutQuad);
        m_heightAnimation->setStartValue(0.0);
        m_heightAnimation->setEndValue(1.0);
        // The target is read on every frame: the body's rows arrive while the card opens.
        connect(m_heightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // From 80 towards 240, half way gives 160; if rows arrive and the target grows to 400,
            // the same progress gives 240.
            const double progress = value.toDouble();
            setFixedHeight(m_animationFrom +
                           static_cast<int>(std::lround((naturalHeight() - m_animationFrom) * progress)));
        });
        // Lifts the fixed height at the end, so that the parent layout can size the card again as
        // its rows change.
        connect(m_heightAnimation, &QVariantAnimation::finished, this, [this] {
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
        });
    }
    // A second tap during the animation ends up here with the height reached so far, and the card
    // turns back from there without a jump.
    m_heightAnimation->stop();
    m_animationFrom = from;
    // Holds the old height until the first frame, as the body has already been swapped.
    setFixedHeight(from);
    m_heightAnimation->start();
}

void CommunityPoll::showBody() {
    m_arrow->setArrowType(m_expanded ? Qt::UpArrow : Qt::DownArrow);
    m_arrow->setAccessibleName(m_expanded ? u"Close the poll"_qs : u"Open the poll"_qs);
    // Each opening reads the poll and the student's answer again; closing ends the following.
    delete m_body.data();
    // The old body is deleted at once, not later, so the layout has stopped counting it when the
    // height is next measured. A card without a poll id still turns its arrow but gets no body.
    if (!m_expanded || !m_message.pollId) return;
    // value_or() copies the stored database, so it is still there for the next opening; without
    // one a default helper is used.
    m_body = new ActiveCommunityPoll(QString::fromStdString(*m_message.pollId), m_message.pollStatus == "1",
                                     m_database.value_or(FirebaseHelper()), this);
    layout()->addWidget(m_body);
}

}  // namespace app
