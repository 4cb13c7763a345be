#pragma once

#include "app/flavors/flavor_config.h"
#include "tests/app/support/app_test_environment.h"

namespace testing_support {

// The flavor record for a test, which may change any of its values: AppTestEnvironment puts it
// back after every test.
class FlavorScope {
public:
    FlavorScope() = default;
    FlavorScope(const FlavorScope&) = delete;
    FlavorScope& operator=(const FlavorScope&) = delete;

    app::FlavorConfig& operator*() const { return flavor(); }
    app::FlavorConfig* operator->() const { return &flavor(); }

    static app::FlavorConfig& flavor() { return AppTestEnvironment::flavor(); }
};

}  // namespace testing_support
