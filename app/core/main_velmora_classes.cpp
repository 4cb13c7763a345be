#include "app/core/main_velmora_classes.h"

#include <QtGlobal>
#include <exception>

#include "app/base/app_host.h"
#include "app/core/common_start.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"

namespace app {

QWidget* mainVelmoraClasses() {
    FlavorConfig::create(FlavorConfig::defaultInit(), AppSettings::current());
    return CommonStart::mainCommon();
}

int startApp(platform::AppContext* context) {
    if (!context || context->version != platform::kAppContextVersion) return 1;
    AppHost::attach(context);
    try {
        AppHost::setRoot(mainVelmoraClasses());
    } catch (const std::exception& e) {
        // Nothing to show without settings: the program reports it and ends.
        qCritical("The app could not start: %s", e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
