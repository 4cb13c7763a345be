/*
 * Builds the window in two steps: awakeFromNib must run before viewController returns anything but
 * null.
 */
#include "desktop/runner/main_host_window.h"

#include "desktop/runner/generated_plugin_registrant.h"
#include "platform/embedder/app_view_controller.h"

MainHostWindow::MainHostWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velmora Classes"));
    resize(1280, 800);
}

void MainHostWindow::awakeFromNib() {
    m_viewController = new platform::AppViewController(this);
    // Taken before the central widget goes in, whose layout could change the geometry.
    const QRect frame = geometry();
    setCentralWidget(m_viewController);
    setGeometry(frame);
    RegisterGeneratedPlugins(m_viewController);
}
