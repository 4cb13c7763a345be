#pragma once

#include <QString>
#include <variant>

namespace app {

// The page always asks for the whole list: start "-1".
struct LoadFeaturedClasses {
    QString start;
    bool operator==(const LoadFeaturedClasses&) const = default;
};

using FeaturedClassesEvent = std::variant<LoadFeaturedClasses>;

}  // namespace app
