#include "desktop/runner/generated_plugin_registrant.h"

#include "platform/embedder/plugin_registrar.h"

void RegisterGeneratedPlugins(platform::PluginRegistry* registry) {
    (void)registry;  // the program's own plug-ins join here as they are built
}
