#include "app/helpers/kit_settings.h"

namespace app {

const KitSettings& KitSettings::current() {
    return mutableCurrent();
}

KitSettings& KitSettings::mutableCurrent() {
    static KitSettings settings;
    return settings;
}

}  // namespace app
