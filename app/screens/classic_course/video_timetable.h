#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/purchased_course/timetable_video_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The live classes of the student's courses: a class whose `live_status` is "1" is drawn
// running, any other upcoming. Opening the screen (or coming back to it) loads afresh.
class VideoTimetable : public QWidget {
    Q_OBJECT

public:
    explicit VideoTimetable(QString title, bool showScaffold = true, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    std::vector<QWidget*> cards() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply(const TimetableVideoState& state);

    std::shared_ptr<TimetableVideoBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_cards;
    bool m_hidden = false;
};

}  // namespace app
