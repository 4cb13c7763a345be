#pragma once

#include <QAction>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace tessel {

// A menu entry that calls its handler with itself when chosen. It starts unmarked; choosing it does
// not mark it (the menus move the mark themselves).
class UIAction : public QAction {
    Q_OBJECT
public:
    using Handler = std::function<void(UIAction*)>;

    UIAction(const QString& title, Handler handler, QObject* parent = nullptr);

private:
    void menuPressed();

    const Handler m_handler;
};

// A menu with `title` holding `children` in their order; the menu takes them over.
std::unique_ptr<QMenu> makeMenu(const QString& title, const std::vector<UIAction*>& children);

}  // namespace tessel
