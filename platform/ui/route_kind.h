#pragma once

namespace platform {

// How a route is drawn. A page fills the navigator and hides the pages below it; a dialog and a
// bottom sheet are overlays over a dimmed barrier, with the routes below them still drawn.
enum class RouteKind { Page, Dialog, BottomSheet };

inline bool isOverlay(RouteKind kind) { return kind != RouteKind::Page; }

}  // namespace platform
