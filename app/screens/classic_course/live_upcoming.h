#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "app/models/course_live_upcoming_data.h"
#include "app/models/course_record_data.h"

namespace app {

// The running classes under "Live" above the upcoming ones under "Upcoming", each in the
// server's order; "No Live/Upcoming" when there are none and no previous sessions either.
class LiveUpcoming : public QWidget {
    Q_OBJECT

public:
    LiveUpcoming(CourseLiveUpcomingData liveData, std::optional<std::vector<CourseRecordData>> previous,
                 QWidget* parent = nullptr);

    // The headings shown, in order.
    QStringList headings() const { return m_headings; }
    std::vector<QWidget*> cards() const { return m_cards; }
    bool showsNoData() const { return m_noData; }

private:
    QStringList m_headings;
    std::vector<QWidget*> m_cards;
    bool m_noData = false;
};

}  // namespace app
