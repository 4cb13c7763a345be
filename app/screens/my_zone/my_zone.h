#pragma once

#include <QString>
#include <QWidget>

#include "app/screens/my_zone/my_zone_config.h"

namespace app {

class TabLayout;

// What the student owns, in one tabbed page: the bought courses ("Courses") and the bought test
// series ("Tests"), as the flavor's MyZoneConfig lists them. The tab pages load their own
// content; My Zone sends no request itself and keeps no state: the first tab is selected at
// every opening.
class MyZone : public QWidget {
    Q_OBJECT

public:
    explicit MyZone(QString title, MyZoneConfig config = MyZoneConfig::flavorDefault(),
                    QWidget* parent = nullptr);

    TabLayout* tabs() const { return m_tabs; }
    // The tab labels in order.
    QStringList tabLabels() const { return m_labels; }

private:
    TabLayout* m_tabs = nullptr;
    QStringList m_labels;
};

}  // namespace app
