#pragma once

#include <functional>

#include <QString>

namespace app {

// The debug-log hook. This build drops every line; callers still build them.
using DebugLogHook = std::function<void(const QString&)>;
DebugLogHook& dLogHook();

inline void dLog(const QString& text) { dLogHook()(text); }

}  // namespace app
