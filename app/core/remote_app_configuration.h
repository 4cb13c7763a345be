#pragma once

#include <functional>
#include <qcoro/qcorotask.h>

#include "app/config/configuration_model.h"

namespace app {

// The start-up rules over the server configuration: fetch it, keep and cache it, fall back to
// the cached copy, and copy the few values the flavor settings mirror.
class RemoteAppConfiguration {
public:
    using Fetch = std::function<QCoro::Task<ConfigurationModel>()>;

    // Completes when a configuration, fresh or cached, is in place; fails with the fetch's
    // error when neither can be had. Logs the degraded and the no-cache outcome.
    static QCoro::Task<> handleRemoteAppConfiguration(Fetch fetch);
    // Makes `configuration` the one in memory.
    static void hold(ConfigurationHandle configuration);
    // The course block's "VOD_TITLE" and three switches go into FlavorConfig.
    static void setConfigurationDataToFlavorConfig(const ConfigurationModel& configuration);
};

}  // namespace app
