#pragma once

// The player bridge as a module of the program's folder (libtessel_bridge_module.so), loaded when
// the app first shows a player: the engine and its codec libraries stay out of every start.
namespace tessel_bridge {

inline constexpr char kBridgeModuleName[] = "tessel_bridge_module";
// extern "C" platform::PlatformViewFactory* (platform::BinaryMessenger*): registers the engine
// types, then makes the "TSPLayerView" factory.
inline constexpr char kBridgeViewFactoryEntry[] = "velmora_tessel_view_factory";
inline constexpr char kBridgeViewType[] = "TSPLayerView";
// The same, for the "TSVideoSurface" factory.
inline constexpr char kSurfaceFactoryEntry[] = "velmora_tessel_surface_factory";
inline constexpr char kSurfaceViewType[] = "TSVideoSurface";

}  // namespace tessel_bridge
