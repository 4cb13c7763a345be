#pragma once

namespace platform {

// Implemented by a route's widget that wants to hear about its place on the navigator.
class RouteAware {
public:
    virtual ~RouteAware() = default;

    // The page became the top page again after a page above it left; screens reload here.
    // Overlays (dialogs, sheets) closing over the page do not count.
    virtual void routeShownAgain() {}

    // Asked by Navigator::maybePop before the route is popped by a back request; false keeps it.
    virtual bool routeWillPop() { return true; }
};

}  // namespace platform
