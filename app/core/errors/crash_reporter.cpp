/*
 * Holds the process-wide crash reporter, starting with one that discards everything until another
 * is installed.
 */
#include "app/core/errors/crash_reporter.h"

namespace app {
namespace {

class DroppingReporter final : public CrashReporter {
public:
    void setCustomKey(const QString&, const QString&) override {}
    void recordError(const QString&, const QString&, const QString&, bool) override {}
};

std::shared_ptr<CrashReporter>& slot() {
    // Created on first use, so a report made before any install still finds a reporter.
    static std::shared_ptr<CrashReporter> reporter = std::make_shared<DroppingReporter>();
    return reporter;
}

}  // namespace

// The reference isn't an owner: a later install may destroy the reporter behind it, so fetch it
// anew for each use.
CrashReporter& CrashReporter::instance() { return *slot(); }

void CrashReporter::install(std::shared_ptr<CrashReporter> reporter) {
    // Null brings back the dropping reporter, so instance() always has an object to return.
    slot() = reporter ? std::move(reporter) : std::make_shared<DroppingReporter>();
}

}  // namespace app
