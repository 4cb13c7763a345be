#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/community/doubt_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;

// The doubts of a course, everyone's or the student's own. It loads when made, shown again or
// refreshed, draws only the answers to its own request (a course's two doubt tabs are open at
// once), and reloads when a doubt is added or removed.
class Discussion : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    Discussion(QString title, bool ownDoubts, QString courseId, bool showAppBar, QWidget* parent = nullptr);

    LoadDoubt request() const;
    StatePane* pane() const { return m_pane; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const DoubtState& state);
    void showList(const std::vector<DoubtData>& list);

    bool m_ownDoubts;
    QString m_courseId;
    QString m_userId;
    std::shared_ptr<DoubtBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::optional<std::vector<DoubtData>> m_kept;
};

}  // namespace app
