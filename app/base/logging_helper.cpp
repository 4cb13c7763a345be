#include "app/base/logging_helper.h"

namespace app {
namespace {
void noopLog(const QString&) {}
}  // namespace

DebugLogHook& dLogHook() {
    static DebugLogHook hook = noopLog;
    return hook;
}

}  // namespace app
