#include "app/screens/live_views/community_poll.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/responsive.h"

namespace app {
namespace community_poll_view {

const QColor kCommunityGreen(0x4C, 0xAF, 0x50);
const QColor kCommunityGreen700(0x38, 0x8E, 0x3C);
const QColor kCommunityRed(0xF4, 0x43, 0x36);
const QColor kCommunityRed700(0xD3, 0x2F, 0x2F);
const QColor kCommunityBlue(0x21, 0x96, 0xF3);
const QColor kCommunityGrey800(0x42, 0x42, 0x42);

QColor faded(QColor color) {
    color.setAlphaF(0.6f);
    return color;
}

PollOptionsTile::PollOptionsTile(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"communityPollOption"_qs + QString::number(m_params.index));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(std::max(32, static_cast<int>(platform::Responsive::instance().heightPercent(5.0))));
    setAccessibleName(optionText());
}

double PollOptionsTile::share() const {
    const auto index = static_cast<std::size_t>(m_params.index);
    if (m_params.poll.totalVotes <= 0 || index >= m_params.poll.votes.size()) return 0.0;
    return static_cast<double>(m_params.poll.votes[index]) / static_cast<double>(m_params.poll.totalVotes);
}

QString PollOptionsTile::shareText() const {
    if (!m_params.voted) return {};
    return QString::number(static_cast<int>(share() * 100.0)) + u" %"_qs;
}

QString PollOptionsTile::optionText() const {
    const auto index = static_cast<std::size_t>(m_params.index);
    if (index >= m_params.poll.options.size()) return {};
    const nlohmann::ordered_json& option = m_params.poll.options[index];
    return QString::fromStdString(option.is_string() ? option.get<std::string>() : option.dump());
}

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

QColor PollOptionsTile::borderColor() const {
    if (judged() && (m_params.poll.isCorrect(m_params.index) || m_params.chosen)) return barColor();
    return m_params.voted && m_params.chosen ? kCommunityBlue : kCommunityGrey800;
}

void PollOptionsTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (barFraction() > 0) {
        QRectF bar = area;
        bar.setWidth(area.width() * barFraction());
        painter.fillRect(bar, barColor());
    }
    painter.setPen(QPen(borderColor(), 2));
    painter.setBrush(boxFill().isValid() ? QBrush(boxFill()) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(area, 6, 6);
    painter.setPen(palette().color(QPalette::WindowText));
    QRectF text = area.adjusted(8, 0, -8, 0);
    QString trailing = shareText();
    if (m_params.chosen) trailing = u"✔ "_qs + trailing;
    if (!trailing.isEmpty()) {
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, trailing);
        text.setRight(text.right() - painter.fontMetrics().horizontalAdvance(trailing) - 6);
    }
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, optionText());
}

void PollOptionsTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_params.onTap)
        m_params.onTap(m_params.index);
}

}  // namespace community_poll_view
}  // namespace app
