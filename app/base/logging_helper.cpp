/*
 * Holds one replaceable log hook and recognises the default by comparing the stored function
 * pointer with noopLog.
 */
#include "app/base/logging_helper.h"

namespace app {
namespace {
void noopLog(const QString&) {}
}  // namespace

DebugLogHook& dLogHook() {
    static DebugLogHook hook = noopLog;
    return hook;
}

bool dLogKept() {
    const auto* own = dLogHook().target<void (*)(const QString&)>();
    return !(own && *own == noopLog);
}

}  // namespace app
