#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class SecondaryHomeBloc;

// The home body's first page: banners, the tile grid, recent courses, testimonials, social
// links and, for listed accounts, the push-test button. Made once per home body; each new one
// asks the state machine for its data again. In review mode the parts that need live server
// content are left out and a fixed banner picture stands in for the carousel.
class Dashboard : public QWidget {
    Q_OBJECT

public:
    // The machines default to the root's.
    explicit Dashboard(std::shared_ptr<DashboardBloc> dashBloc = nullptr,
                       std::shared_ptr<SecondaryHomeBloc> tiles = nullptr, QWidget* parent = nullptr);

    // The column's items, by object name, top to bottom.
    QStringList itemNames() const;

private:
    void buildColumn();
    void react(const DashboardState& state);

    std::shared_ptr<DashboardBloc> m_dashBloc;
    std::shared_ptr<SecondaryHomeBloc> m_tiles;
    platform::Subscription m_subscription;
    QWidget* m_column = nullptr;
};

}  // namespace app
