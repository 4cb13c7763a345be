/*
 * Builds a course's list of running and upcoming classes once, in the constructor, from the data
 * handed in. Each non-empty group adds a heading and then its cards to one row list, which becomes
 * a single scrolling column. The headings and cards are also kept in members, so the accessors
 * report what was drawn without walking the widgets.
 */
#include "app/screens/classic_course/live_upcoming.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/classic_course/class_card_style.h"
#include "app/ui/state_pane.h"
#include "app/ui/no_data.h"

namespace app {

LiveUpcoming::LiveUpcoming(CourseLiveUpcomingData liveData,
                           std::optional<std::vector<CourseRecordData>> previous, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"LiveUpcoming"_qs);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Previous sessions are only tested here, not drawn: with no live or upcoming classes but one
    // previous session, the no-data view is skipped and the column below is built with no rows.
    if (liveData.live.empty() && liveData.upcoming.empty() && (!previous || previous->empty())) {
        m_noData = true;
        column->addWidget(new NoData(u"No Live/Upcoming"_qs, NoDataScreenType::defaultType, this));
        return;
    }
    std::vector<QWidget*> rows;
    const auto section = [&](const QString& heading, const std::vector<CourseLiveData>& classes, bool live) {
        if (classes.empty()) return;
        auto* label = new QLabel(heading);
        label->setObjectName(u"liveHeading"_qs);
        QFont font = label->font();
        font.setPixelSize(20);
        font.setBold(true);
        label->setFont(font);
        rows.push_back(label);
        m_headings << heading;
        for (const CourseLiveData& item : classes) {
            QWidget* card = ClassCardStyle::getLiveUpcommingCard(item, live);
            m_cards.push_back(card);
            rows.push_back(card);
        }
    };
    section(u"Live"_qs, liveData.live, true);
    section(u"Upcoming"_qs, liveData.upcoming, false);
    column->addWidget(scrollingColumn(rows));
}

}  // namespace app
