/*
 * Lists the stored video history, with the time left and a progress bar for each video. reload()
 * reads the history from LocalRepo and puts one of three widgets into the body: the list, an empty
 * view or a failure view with a retry. In the list each JSON entry becomes a HistoryTile, which
 * holds its own video and course and navigates to the player, while WatchedProgress works out the
 * remaining time from the video's duration text and position. The body layout must exist before
 * reload() runs, and m_content and m_rows are replaced together on every read.
 */
#include "app/screens/recent_activity/recent_activity_screen.h"

#include "app/screens/routes/recent_activity_routes.h"

#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <limits>
#include <QVBoxLayout>
#include <algorithm>

#include "app/base/logging_helper.h"
#include "app/helpers/app_colors.h"
#include "app/helpers/text_style.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/player_routes.h"
#include "platform/bloc/error_reporter.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Gives a stored value as plain text whether it was saved as a string or a number: "95" and 95
// both give 95, which the caller can parse. Strings are taken out directly because dump() would
// put quotes around them. A missing value or a JSON null gives an empty text.
QString textOfValue(const CourseRecordData::Value& value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

// One entry of the history: the thumbnail, the title and what is left; a tap opens the video.
class HistoryTile : public QWidget {
public:
    // The tile keeps its own video and course, since the history read by reload() is gone once
    // that returns. The parameters are moved from here, so the body must use m_video and not
    // `video`.
    HistoryTile(CourseRecordData video, AllCourseData course, QWidget* parent)
        : QWidget(parent), m_video(std::move(video)), m_course(std::move(course)) {
        platform::Pressable::attach(this, [this] { open(); });
        setObjectName(u"historyTile"_qs);
        setCursor(Qt::PointingHandCursor);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(10, 0, 10, 8);
        auto* card = new QWidget(this);
        card->setObjectName(u"historyCard"_qs);
        card->setAttribute(Qt::WA_StyledBackground);
        // The rule is bound to the card's object name so that the white rounded background does
        // not spread to the labels and bar inside it.
        card->setStyleSheet(u"#historyCard { background: white; border-radius: 10px; }"_qs);
        auto* shadow = new QGraphicsDropShadowEffect(card);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, 30));
        card->setGraphicsEffect(shadow);
        outer->addWidget(card);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(10);
        row->addWidget(new ImageBuilder(
            {.photo = textOfValue(m_video.thumbnail), .height = 87, .width = 154, .fit = BoxFit::cover},
            card));
        auto* column = new QVBoxLayout;
        column->addStretch();
        const QString title = textOfValue(m_video.title);
        auto* heading = new QLabel(title.isEmpty() ? u"Unknown Video"_qs : title, card);
        heading->setObjectName(u"historyTitle"_qs);
        heading->setWordWrap(true);
        heading->setFont(TextStyle{Qt::black, 12, 600}.font());
        heading->setMaximumHeight(2 * QFontMetrics(heading->font()).lineSpacing());  // two lines at most
        column->addWidget(heading);
        column->addWidget(new WatchedProgress(m_video, card));
        column->addStretch();
        row->addLayout(column, 1);
    }

protected:
    // Letting go outside the tile, after dragging off it, does not open the video here, nor does
    // any button but the left.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
    }

private:
    void open() {
        // Only the exact text "1" counts as folder-wise; a missing field becomes an empty text and
        // so gives false.
        const bool folderWise =
            AllCourseData::textOf(m_course.folderWiseCourse).value_or(std::string()) == "1";
        navigate(this, RecordedVideoClickRoute{
                           .item = m_video, .course = m_course, .folderWiseCourse = folderWise});
    }

    CourseRecordData m_video;
    AllCourseData m_course;
};

}  // namespace

WatchedProgress::WatchedProgress(const CourseRecordData& video, QWidget* parent) : QWidget(parent) {
    const std::optional<int> total = durationSeconds(textOfValue(video.duration));
    bool readable = false;
    const int watched = textOfValue(video.currentPosition).toInt(&readable);
    // A missing or unreadable position counts as not started.
    const int position = readable ? watched : 0;
    // Without a usable duration both values stay 0, which shows an empty bar and no label. For
    // 5400 seconds with 1350 watched, the fraction is 0.25 and 4050 seconds remain, shown as "1 hr
    // 7 mins left". A position past the end is clamped to a full bar with nothing left.
    if (total && *total >= 1) {
        m_fraction = std::clamp(static_cast<double>(position) / *total, 0.0, 1.0);
        m_remaining = std::clamp(*total - position, 0, *total);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_remaining > 0) {
        m_label = new QLabel(remainingText(m_remaining), this);
        m_label->setAlignment(Qt::AlignRight);
        m_label->setFont(TextStyle{QColor(0x61, 0x61, 0x61), 10, 500}.font());
        m_label->setStyleSheet(u"color: #616161;"_qs);
        column->addWidget(m_label);
    }
    column->addSpacing(4);
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(false);
    // The bar takes whole numbers, so the fraction is scaled to thousandths: 0.25 becomes 250.
    bar->setRange(0, 1000);
    bar->setValue(static_cast<int>(m_fraction * 1000));
    bar->setFixedHeight(3);
    bar->setStyleSheet(
        u"QProgressBar { background: #E0E0E0; border: none; border-radius: 1px; }"
        "QProgressBar::chunk { background: %1; border-radius: 1px; }"_qs.arg(
            AppColors::primaryColor().name()));
    column->addWidget(bar);
}

// Looks for each unit on its own and counts a missing one as 0, so "1 hr 30 mins" gives 3600 +
// 1800 = 5400. The patterns need no space before the unit and also match its plural, and the first
// match of each unit counts.
std::optional<int> WatchedProgress::durationSeconds(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    static const QRegularExpression hours(u"(\\d+)\\s*hr"_qs);
    static const QRegularExpression minutes(u"(\\d+)\\s*min"_qs);
    static const QRegularExpression seconds(u"(\\d+)\\s*sec"_qs);
    const auto part = [&text](const QRegularExpression& pattern) {
        const QRegularExpressionMatch match = pattern.match(text);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0LL;
    };
    const long long total = part(hours) * 3600 + part(minutes) * 60 + part(seconds);
    // The sum is made in long long so that a total too large for int is turned away here, before
    // the cast.
    if (total <= 0 || total > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(total);
}

// Minutes are rounded down: 3650 seconds give "1 hr left", and 59 seconds fall through to the last
// line. The constructor calls this only with more than 0 seconds left.
QString WatchedProgress::remainingText(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    if (hours >= 1 && minutes >= 1) return u"%1 hr %2 mins left"_qs.arg(hours).arg(minutes);
    if (hours >= 1) return u"%1 hr left"_qs.arg(hours);
    if (minutes >= 1) return u"%1 mins left"_qs.arg(minutes);
    return u"1 min left"_qs;
}

RecentActivityScreen::RecentActivityScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"RecentActivityScreen"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = u"Recent Activity"_qs}, this));
    reload();
}

QList<QWidget*> RecentActivityScreen::tiles() const {
    QList<QWidget*> shown;
    // There are no rows while the empty view or the failure view is up.
    if (!m_rows) return shown;
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget* tile = m_rows->itemAt(i)->widget()) shown.append(tile);
    return shown;
}

void RecentActivityScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read when made and again each time the screen comes back into view.
    if (event->spontaneous()) return;
    // The constructor has already read the history, so the first showing does not read it a second
    // time.
    if (m_shownOnce) reload();
    m_shownOnce = true;
}

void RecentActivityScreen::reload() {
    // The retry callback of the failure view runs this method, so that view may still be in the
    // middle of its own call; deleteLater() lets the call finish before the widget goes.
    if (m_content) m_content->deleteLater();
    // Both pointers are cleared at once, so tiles() never walks the old layout when this read ends
    // in the empty or the failure view.
    m_content = nullptr;
    m_rows = nullptr;
    std::vector<Json> history;
    try {
        history = LocalRepo::getVideoHistory();
    } catch (...) {
        // The reading error goes to the log; the student reads a plain sentence and can try again.
        qWarning().noquote() << "recent activity unreadable:" << platform::currentExceptionText();
        // Has to be called inside the catch block, while the exception it describes is still the
        // current one.
        m_content = LoadFailureView::forCurrentException([this] { reload(); });
        m_body->addWidget(m_content);
        return;
    }
    if (history.empty()) {
        m_content = new NoData(u"No recent activity"_qs);
        m_body->addWidget(m_content);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 10, 0, 10);
    m_rows->setSpacing(0);
    for (std::size_t i = 0; i < history.size(); ++i) {
        QWidget* tile = nullptr;
        // Each entry has its own try, because at() throws on a missing key and one damaged entry
        // must not cost the student the whole list.
        try {
            const Json& entry = history[i];
            tile = new HistoryTile(CourseRecordData::fromJson(entry.at("videoData")),
                                   AllCourseData::fromJson(entry.at("courseData")), list);
        } catch (...) {
            dLog(u"Error building video history tile at index "_qs + QString::number(i) + u": "_qs +
                 platform::currentExceptionText());
            // The box also keeps the tiles in step with the history: tile 3 still stands for entry
            // 3 when entry 2 failed.
            tile = new QWidget(list);  // an empty box; the rest still shows
            tile->setObjectName(u"emptyHistoryTile"_qs);
        }
        m_rows->addWidget(tile);
    }
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // view.
    m_rows->addStretch();
    // QScrollArea needs the widget's layout to be in place before this call, and it takes
    // ownership of the widget.
    scroll->setWidget(list);
    m_content = scroll;
    m_body->addWidget(m_content);
}

// The screen needs nothing from the route and is made without a parent, so the caller has to take
// ownership.
QWidget* makeScreen(const RecentActivityRoute&) { return new RecentActivityScreen; }

}  // namespace app
