/*
 * Defines the requests the dashboard accepts, as value types gathered in one variant that selects
 * the handler. Most are bare signals whose type is the whole message; a few carry a start offset,
 * a flag or a configuration. Some are also queued by the dashboard machine itself while it handles
 * LoadConfiguration.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "app/config/configuration_model.h"

namespace app {

// A weak_ptr member needs only this declaration, so the header does not pull in the tile machine.
class SecondaryHomeBloc;

struct LoadSliderData {
    std::string start;
    bool operator==(const LoadSliderData&) const = default;
};
struct LoadCourseCategories {
    bool operator==(const LoadCourseCategories&) const = default;
};
struct LoadFolderCourseCategories {
    bool operator==(const LoadFolderCourseCategories&) const = default;
};
struct LoadQuizUniqueExamNames {
    bool operator==(const LoadQuizUniqueExamNames&) const = default;
};
// Carries the tile set's state machine of the screen that sent it.
struct LoadConfiguration {
    // Weak, so a queued event does not keep a closed screen's machine alive; the handler locks it
    // before use.
    std::weak_ptr<SecondaryHomeBloc> tiles;
    // Written by hand because weak_ptr has no equality operator and a defaulted comparison would
    // be deleted. Any two of these events compare equal.
    bool operator==(const LoadConfiguration&) const { return true; }
};
struct LoadRecentCourses {
    bool operator==(const LoadRecentCourses&) const = default;
};
struct LoadTestimonials {
    bool operator==(const LoadTestimonials&) const = default;
};
struct LoadShareTestimonialsWidget {
    bool operator==(const LoadShareTestimonialsWidget&) const = default;
};
struct LoadSocialMediaData {
    // Decides only what the resulting state tells the widgets; the links are fetched either way.
    bool show = false;
    bool operator==(const LoadSocialMediaData&) const = default;
};
struct LoadSocialMediaOnDashboard {
    bool operator==(const LoadSocialMediaOnDashboard&) const = default;
};
struct SubscribeMyCoursesNotifications {
    bool operator==(const SubscribeMyCoursesNotifications&) const = default;
};
struct CheckAppCategory {
    bool operator==(const CheckAppCategory&) const = default;
};
struct LoadMainTiles {
    ConfigurationModel configuration;
    bool operator==(const LoadMainTiles&) const = default;
};

using DashboardEvent =
    std::variant<LoadSliderData, LoadCourseCategories, LoadFolderCourseCategories, LoadQuizUniqueExamNames,
                 LoadConfiguration, LoadRecentCourses, LoadTestimonials, LoadShareTestimonialsWidget,
                 LoadSocialMediaData, LoadSocialMediaOnDashboard, SubscribeMyCoursesNotifications,
                 CheckAppCategory, LoadMainTiles>;

}  // namespace app
