/*
 * Gets the server configuration in place at start-up and mirrors a few of its values into
 * `FlavorConfig`. A fresh copy is held in memory, stored and mirrored, in that order; after a
 * failure the copy in memory or in `LocalRepo` takes its place.
 */
#include "app/core/remote_app_configuration.h"

#include "app/core/errors/error_logger.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// Only the exact text "1" switches a value on; an absent value, "0" or "true" counts as off.
bool isOn(const ConfigText& value) { return value && *value == "1"; }

// The copy held in memory, else the stored one. A stored copy that no longer reads counts as
// none: the start then reports that nothing is cached rather than failing on the cache.
ConfigurationHandle cachedConfiguration() {
    if (auto held = FlavorConfig::instance().remoteAppConfig) return held;
    try {
        if (auto stored = LocalRepo::getStoredConfiguration())
            return std::make_shared<const ConfigurationModel>(std::move(*stored));
    } catch (...) {
    }
    return nullptr;
}

}  // namespace

void RemoteAppConfiguration::hold(ConfigurationHandle configuration) {
    FlavorConfig::instance().remoteAppConfig = std::move(configuration);
}

void RemoteAppConfiguration::setConfigurationDataToFlavorConfig(const ConfigurationModel& configuration) {
    auto& config = FlavorConfig::instance();
    const auto& course = configuration.course;
    // The fallback covers an absent title only; an empty one is taken over as it is.
    config.vodTitle = course.VOD_TITLE ? QString::fromStdString(*course.VOD_TITLE) : u"VOD"_qs;
    config.showDateTimeInCourseContent = isOn(course.SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER);
    config.dateTimeInRecorded = isOn(course.SHOW_DATE_TIME_IN_PAID_COURSE_RECORD_ADAPTER);
    config.showCourseValidityInDescription = isOn(course.ENABLE_COURSE_VALIDITY);
}

QCoro::Task<> RemoteAppConfiguration::handleRemoteAppConfiguration(Fetch fetch) {
    std::exception_ptr failure;
    QString errorText;
    try {
        // A throw from the later steps lands in the same handler as a failed fetch. If storing
        // fails, `hold` has already run, so the fallback finds the fresh copy in memory and the
        // start completes as degraded.
        auto fresh = std::make_shared<const ConfigurationModel>(co_await fetch());
        hold(fresh);
        LocalRepo::setConfiguration(*fresh);
        setConfigurationDataToFlavorConfig(*fresh);
        co_return;
    } catch (...) {
        // Kept so that the original error can be rethrown after the handler has ended; its text is
        // read here, while the exception is still current.
        failure = std::current_exception();
        errorText = platform::currentExceptionText();
    }
    auto cached = cachedConfiguration();
    if (!cached) {
        ErrorLogger::log(AppErrorCode::startup_configNoCache,
                         {errorText, QString(), {{u"cached_config_available"_qs, false}}});
        std::rethrow_exception(failure);
    }
    // Needed when the copy came from storage; one already in memory is just set again.
    hold(cached);
    setConfigurationDataToFlavorConfig(*cached);
    ErrorLogger::log(AppErrorCode::startup_configDegraded,
                     {errorText, QString(), {{u"cached_config_available"_qs, true}}});
}

}  // namespace app
