#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// The institute's social links. In dashboard mode the row appears only once the dashboard's
// state machine says ShowSocialMedia; bare mode leaves out the divider above the row. Nothing
// in review mode.
class SocialMediaWidget : public QWidget {
    Q_OBJECT

public:
    // `bloc` defaults to the root's (read only in dashboard mode).
    SocialMediaWidget(bool dashboardMode, bool bareMode, std::shared_ptr<DashboardBloc> bloc = nullptr,
                      QWidget* parent = nullptr);

    bool showsRow() const { return m_row != nullptr; }
    bool showsTitle() const { return m_titled; }
    int linkCount() const;

private:
    void build();

    bool m_dashboardMode;
    bool m_bareMode;
    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
    QWidget* m_row = nullptr;
    bool m_titled = false;
};

}  // namespace app
