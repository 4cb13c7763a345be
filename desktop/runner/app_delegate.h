#pragma once

#include <QObject>

class QApplication;

// Ends the program when its last window closes.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QApplication* application);

    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
};
