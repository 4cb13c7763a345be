#pragma once

#include <QStringList>
#include <QTabBar>

namespace app {

class TabController;

// The plain tab style: a scrollable, start-aligned bar of texts with an underline in the
// primary colour under the selected one.
class UnderlineTabBar : public QTabBar {
    Q_OBJECT

public:
    UnderlineTabBar(TabController* controller, const QStringList& tabs, QWidget* parent = nullptr);
};

}  // namespace app
