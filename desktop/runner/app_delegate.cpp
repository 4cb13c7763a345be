/*
 * Applies the quit policy to Qt as soon as the delegate is constructed.
 */
#include "desktop/runner/app_delegate.h"

#include <QApplication>

AppDelegate::AppDelegate(QApplication* application) : QObject(application) {
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}
