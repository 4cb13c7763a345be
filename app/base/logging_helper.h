#pragma once

#include <functional>

#include <QString>

namespace app {

// The debug-log hook. This build drops every line; callers still build them.
using DebugLogHook = std::function<void(const QString&)>;
DebugLogHook& dLogHook();

inline void dLog(const QString& text) { dLogHook()(text); }
// False while the hook is this build's own, which drops every line: a caller may then skip
// building a costly one.
bool dLogKept();

}  // namespace app
