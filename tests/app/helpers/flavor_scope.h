#pragma once

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"

namespace testing_support {

// The flavor record for a test: created with this build's values when no test has created it
// yet, and put back as it was when the scope ends, so a test may change any of its values.
class FlavorScope {
public:
    FlavorScope() : m_saved(flavor()) {}
    ~FlavorScope() { app::FlavorConfig::instance() = m_saved; }
    FlavorScope(const FlavorScope&) = delete;
    FlavorScope& operator=(const FlavorScope&) = delete;

    app::FlavorConfig& operator*() const { return app::FlavorConfig::instance(); }
    app::FlavorConfig* operator->() const { return &app::FlavorConfig::instance(); }

    static app::FlavorConfig& flavor() {
        if (!app::FlavorConfig::exists())
            app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings{});
        return app::FlavorConfig::instance();
    }

private:
    app::FlavorConfig m_saved;
};

}  // namespace testing_support
