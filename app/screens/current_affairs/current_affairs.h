#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "app/blocs/current_affairs/current_affair_sections.h"

namespace app {

class TabLayout;

// The current-affairs hub: the tabs the configuration's current-affairs block switches on, in
// its order, under the screen's title. A tab's page is made (and asks for its list) the first
// time the tab is shown, and stays while the hub is open.
class CurrentAffairs : public QWidget {
    Q_OBJECT

public:
    explicit CurrentAffairs(QString title, QWidget* parent = nullptr);

    const std::vector<CurrentAffairSortingObject>& tabs() const { return m_tabs; }
    QStringList tabLabels() const;
    TabLayout* tabLayout() const { return m_tabLayout; }
    // The page of tab `index` once it has been made, else null.
    QWidget* page(int index) const;

    static QWidget* makePage(CurrentAffairSortingObject::Page page);

private:
    std::vector<CurrentAffairSortingObject> m_tabs;
    std::vector<QWidget*> m_holders;
    TabLayout* m_tabLayout = nullptr;
};

}  // namespace app
