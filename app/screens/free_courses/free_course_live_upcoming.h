#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/models/free_courses_exam_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class FreeCoursesLiveUpcomingCard;
class StatePane;

// An exam's "Live and Upcoming" page, or with `isLive` its "Live" page, on the app's shared
// free-class machine. It loads when made and whenever it is shown again (its tab chosen anew),
// and draws only the states of its own load and exam: the other live page asks the same machine.
class FreeCourseLiveUpcoming : public QWidget {
    Q_OBJECT

public:
    FreeCourseLiveUpcoming(FreeCoursesExamData exam, bool isLive, QWidget* parent = nullptr);

    bool isLive() const { return m_isLive; }
    StatePane* pane() const { return m_pane; }
    const std::vector<FreeCoursesLiveUpcomingCard*>& cards() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();
    void apply(const FreeCoursesState& state);

    FreeCoursesExamData m_exam;
    bool m_isLive = false;
    bool m_hidden = false;
    std::shared_ptr<FreeCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<FreeCoursesLiveUpcomingCard*> m_cards;
};

}  // namespace app
