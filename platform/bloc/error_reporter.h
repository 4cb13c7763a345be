#pragma once

#include <QString>
#include <functional>

namespace platform {

// Where failures go that no caller can receive: a state-machine handler that threw, a task that
// was started without waiting for it. The default writes a warning; the app routes them to its
// crash reporting.
using ErrorReporter = std::function<void(const QString& where, const QString& message)>;

void setErrorReporter(ErrorReporter reporter);
void reportError(const QString& where, const QString& message);

// The text of the exception being handled (call inside a catch block).
QString currentExceptionText();

}  // namespace platform
