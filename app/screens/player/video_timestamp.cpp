/*
 * Shows a video's chapter marks as a list of tappable rows. The widget listens to a shared bloc,
 * draws what its state already holds for this video, and then asks for a fetch; each later state
 * redraws the whole list. With no marks the whole section hides. A tap on a row passes its mark to
 * the callback given by the owner.
 */
#include "app/screens/player/video_timestamp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/helpers/ui_helper.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

VideoTimestamp::VideoTimestamp(std::string courseId, std::string videoId, bool folderWiseCourse,
                               OnTap onTimestampTap, QWidget* parent)
    : QWidget(parent), m_videoId(std::move(videoId)), m_onTap(std::move(onTimestampTap)) {
    setObjectName(QStringLiteral("videoTimestamp"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Transcripts"), this);
    heading->setObjectName(QStringLiteral("transcriptsHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; padding: 8px 12px;"));
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // This stretch stays the last layout item and pushes the rows to the top; draw() counts on it
    // being there.
    m_rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(heading);
    column->addWidget(divider);
    column->addWidget(scroll, 1);

    m_bloc = platform::BlocProvider::lookup<VideoTimestampBloc>(this);
    const std::string video = m_videoId;
    // Each state is filtered by the video id, so a state holding marks of another video draws none
    // of them here.
    m_subscription = m_bloc->listen([this, video](const VideoTimestampState& state) {
        draw(VideoTimestampBloc::timestampsOf(state, video));
    });
    // Listening reports changes, so the state the bloc already has is drawn by hand. With nothing
    // held for this video, this call hides the section.
    draw(VideoTimestampBloc::timestampsOf(m_bloc->state(), m_videoId));
    // Comes after listen(), so that a state emitted while the event is being added is not missed.
    m_bloc->add(FetchVideoTimestampEvent{std::move(courseId), m_videoId, folderWiseCourse ? "10" : "1"});
}

VideoTimestamp::~VideoTimestamp() = default;

// Rebuilds the rows from scratch and keeps a copy in m_shown, which rowCount() reports.
void VideoTimestamp::draw(const std::vector<VideoTimestampModel>& timestamps) {
    m_shown = timestamps;
    // Stops at one item to leave the closing stretch in place. With three rows the count starts at
    // 4, and three passes remove the rows.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        // takeAt() gives up the layout item without deleting it or its widget, so both are deleted
        // here.
        delete item->widget();
        delete item;
    }
    // Inserting at index i keeps the order of the marks and places each row ahead of the stretch.
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        m_rows->insertWidget(static_cast<int>(i), new VideoTimestampItem(m_shown[i], m_onTap, this));
    // Hides the heading and divider too when the list is empty, and shows them again once marks
    // arrive.
    setVisible(!m_shown.empty());
}

VideoTimestampItem::VideoTimestampItem(VideoTimestampModel timestamp, VideoTimestamp::OnTap onTap,
                                       QWidget* parent)
    : QWidget(parent), m_timestamp(std::move(timestamp)), m_onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    auto* play = new QLabel(QStringLiteral("▶"), this);
    play->setStyleSheet(QStringLiteral("color: #f38d1b;"));
    auto* start = new QLabel(startText(m_timestamp.fromTime), this);
    start->setObjectName(QStringLiteral("timestampStart"));
    start->setStyleSheet(QStringLiteral("color: #1e88e5; font-weight: 600;"));
    auto* title = new QLabel(QString::fromStdString(m_timestamp.title), this);
    title->setObjectName(QStringLiteral("timestampTitle"));
    row->addWidget(play);
    row->addWidget(start);
    row->addWidget(title, 1);
}

// Text that does not parse as a whole number, such as "12.5" or "00:01:30", is returned unchanged
// instead of being shown as 0.
QString VideoTimestampItem::startText(const std::string& fromTime) {
    bool ok = false;
    const qint64 seconds = QString::fromStdString(fromTime).toLongLong(&ok);
    return ok ? UIHelper::formatDuration(seconds) : QString::fromStdString(fromTime);
}

// The callback comes last, so this handler does not touch the row after the owner has reacted to
// the tap.
void VideoTimestampItem::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (m_onTap) m_onTap(m_timestamp);
}

}  // namespace app
