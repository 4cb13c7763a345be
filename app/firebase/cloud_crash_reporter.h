#pragma once

#include "app/core/errors/crash_reporter.h"

namespace app {

// Coded faults as crash-report files of CloudServices. The app shell installs it:
//     CrashReporter::install(std::make_shared<CloudCrashReporter>());
class CloudCrashReporter final : public CrashReporter {
public:
    void setCustomKey(const QString& key, const QString& value) override;
    void recordError(const QString& exception, const QString& stackTrace, const QString& reason,
                     bool fatal) override;
};

}  // namespace app
