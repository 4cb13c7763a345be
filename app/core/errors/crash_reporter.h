#pragma once

#include <memory>

#include <QString>

namespace app {

// Where coded faults go as crash reports. The app shell installs the cloud backend's reporter;
// until then reports are dropped.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // Keys persist on the service: a later report overwrites the keys it sets and keeps the rest.
    virtual void setCustomKey(const QString& key, const QString& value) = 0;
    // An empty stack trace lets the service use the current stack.
    virtual void recordError(const QString& exception, const QString& stackTrace, const QString& reason,
                             bool fatal) = 0;

    static CrashReporter& instance();
    static void install(std::shared_ptr<CrashReporter> reporter);
};

}  // namespace app
