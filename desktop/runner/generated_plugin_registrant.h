#pragma once

namespace platform {
class PluginRegistry;
}

// Registers the program's plug-ins with the app's host view, always in the same order.
void RegisterGeneratedPlugins(platform::PluginRegistry* registry);
