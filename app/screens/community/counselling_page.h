#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/counselling_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;

// The counselling offers, each with its price and a "Buy" that starts the payment of one item.
class CounsellingPage : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit CounsellingPage(QString title, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    void refresh();
    void routeShownAgain() override { refresh(); }
    // Starts the payment of `offer` from `context` (item type 7, its price as the amount).
    static void buy(QWidget* context, const CounsellingDataModel& offer);

private:
    void apply(const CounsellingState& state);

    std::shared_ptr<CounsellingBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
