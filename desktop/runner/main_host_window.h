#pragma once

#include <QMainWindow>

namespace platform {
class AppViewController;
}

// The program's main window: its content is the app's host view.
class MainHostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainHostWindow(QWidget* parent = nullptr);

    // Puts the app's host view in as content, keeping the window's own size and place, and
    // registers the plug-ins with it.
    void awakeFromNib();

    platform::AppViewController* viewController() const { return m_viewController; }

private:
    platform::AppViewController* m_viewController = nullptr;
};
