#pragma once

#include <QWidget>

namespace app {

class TabLayout;

// The three job-alert categories as tabs; switching to a tab loads its category again.
class JobAlertsCombinedScreen : public QWidget {
    Q_OBJECT

public:
    explicit JobAlertsCombinedScreen(QString title, QWidget* parent = nullptr);

    TabLayout* tabs() const { return m_tabs; }

private:
    TabLayout* m_tabs = nullptr;
};

}  // namespace app
