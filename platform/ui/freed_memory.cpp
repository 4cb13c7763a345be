#include "platform/ui/freed_memory.h"

#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {
namespace {

int& returnCount() {
    static int count = 0;
    return count;
}

}  // namespace

void FreedMemory::returnSoon() {
    static QTimer* quiet = [] {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kQuiet);
        QObject::connect(timer, &QTimer::timeout, [] {
            ++returnCount();
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        });
        return timer;
    }();
    // Restarted by each close: the pages' deletion has run by the time it fires.
    quiet->start();
}

int FreedMemory::returns() { return returnCount(); }

}  // namespace platform
