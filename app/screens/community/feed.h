#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/feed_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;

// A feed's posts: home's, the drawer's, or a course's. It loads when made, shown again or
// refreshed, and draws only the answers to its own feed.
class Feed : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    Feed(QString title, QString courseId, bool showAppBar, QWidget* parent = nullptr);

    LoadFeed request() const { return {u"-1"_qs, m_courseId}; }
    StatePane* pane() const { return m_pane; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const FeedState& state);

    QString m_title;
    QString m_courseId;
    std::shared_ptr<FeedBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
