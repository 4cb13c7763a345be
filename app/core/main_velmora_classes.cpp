#include "app/core/main_velmora_classes.h"

#include "app/core/common_start.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"

namespace app {

QWidget* mainVelmoraClasses() {
    FlavorConfig::create(FlavorConfig::defaultInit(), AppSettings::current());
    return CommonStart::mainCommon();
}

}  // namespace app
