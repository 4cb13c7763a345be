#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace app {

struct CourseRecordData;

// How much of a video is left: a right-aligned "… left" line and a thin bar filled to the part
// watched, from the video's duration text and watched position.
class WatchedProgress : public QWidget {
    Q_OBJECT

public:
    explicit WatchedProgress(const CourseRecordData& video, QWidget* parent = nullptr);

    // The seconds a duration such as "1 hr 30 mins" or "45 sec" stands for; none without unit
    // words (a clock time such as 1:05:00) or for a total of 0.
    static std::optional<int> durationSeconds(const QString& text);
    // "1 hr 20 mins left", "2 hr left", "20 mins left", or "1 min left" under a minute.
    static QString remainingText(int seconds);

    double fraction() const { return m_fraction; }
    int remainingSeconds() const { return m_remaining; }
    // The remaining-time line, or null when nothing is left.
    QLabel* remainingLabel() const { return m_label; }

private:
    double m_fraction = 0;
    int m_remaining = 0;
    QLabel* m_label = nullptr;
};

// The stored video history with how much of each video is left; a tap reopens the video in its
// player. The history is read again whenever the screen is shown.
class RecentActivityScreen : public QWidget {
    Q_OBJECT

public:
    explicit RecentActivityScreen(QWidget* parent = nullptr);

    // The list's tiles in stored order (an entry that could not be shown is an empty box), or
    // empty when the empty view shows.
    QList<QWidget*> tiles() const;
    // What the body shows now (the list, the empty view or the failure view).
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();

    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_rows = nullptr;
    bool m_shownOnce = false;
};

}  // namespace app
