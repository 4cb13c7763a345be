/*
 * Describes the featured list as one of five exclusive states; a finished load always leaves
 * loading for loaded, no videos or error.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/featured_class_data.h"

namespace app {

struct FeaturedClassesInitial {
    bool operator==(const FeaturedClassesInitial&) const = default;
};
struct FeaturedClassesLoading {
    bool operator==(const FeaturedClassesLoading&) const = default;
};
struct FeaturedClassesLoaded {
    std::vector<FeaturedClassData> videos;  // never empty, in the server's order
    bool operator==(const FeaturedClassesLoaded&) const = default;
};
// An empty reply ends here, so code that holds a FeaturedClassesLoaded may read its first video
// without a check.
struct FeaturedClassesNoVideos {
    bool operator==(const FeaturedClassesNoVideos&) const = default;
};
// Replaces the state before it, so a list loaded earlier is no longer reachable once a reload
// fails.
struct FeaturedClassesError {
    QString message;
    bool operator==(const FeaturedClassesError&) const = default;
};

using FeaturedClassesState =
    std::variant<FeaturedClassesInitial, FeaturedClassesLoading, FeaturedClassesLoaded,
                 FeaturedClassesNoVideos, FeaturedClassesError>;

}  // namespace app
