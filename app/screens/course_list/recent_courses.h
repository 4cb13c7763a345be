#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The dashboard's "Trending" block: the featured courses the dashboard loaded, as folder course
// tiles; no space at all until they are there. It asks for nothing itself.
class RecentCourses : public QWidget {
    Q_OBJECT

public:
    explicit RecentCourses(QWidget* parent = nullptr);
    ~RecentCourses() override;

    // Draws `courses` (the dashboard's answer).
    void showCourses(const std::vector<AllCourseData>& courses);
    int tileCount() const { return m_tiles; }

private:
    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    int m_tiles = 0;
};

}  // namespace app
