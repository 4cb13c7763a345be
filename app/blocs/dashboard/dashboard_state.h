/*
 * Defines the states the dashboard machine emits, as value types gathered in one variant. Some
 * carry loaded rows or a configuration, others are bare signals that a part should appear or that
 * setup is needed. Because the variant holds one state at a time, an emission for one part
 * replaces that of another; a part therefore has to keep what it drew when an unrelated kind
 * arrives.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/configuration_model.h"
#include "app/models/all_course_data.h"
#include "app/models/course_category_data.h"
#include "app/models/slider_data.h"
#include "app/models/testimonial_data.h"

namespace app {

// One state serves every part of the dashboard; each part watches only the kinds it names.
// States compare by content, so a second load with new data is not dropped.
struct DashboardIdle {
    bool operator==(const DashboardIdle&) const = default;
};
// Emitted at the end of a successful configuration load, with its own copy of the configuration.
struct UserConfiguration {
    ConfigurationModel configuration;
    bool operator==(const UserConfiguration&) const = default;
};
// Has the same payload as UserConfiguration but is a separate kind, as it is emitted for
// LoadMainTiles, which is not queued in review mode.
struct PrimaryTileDataUpdated {
    ConfigurationModel configuration;
    bool operator==(const PrimaryTileDataUpdated&) const = default;
};
struct SocialMediaDataUpdated {
    // Copied from the event that asked for the links; false still means that the contacts were
    // refreshed.
    bool show = false;
    bool operator==(const SocialMediaDataUpdated&) const = default;
};
struct ShowSocialMedia {
    bool operator==(const ShowSocialMedia&) const = default;
};
struct TestimonialsLoaded {
    std::vector<TestimonialData> testimonials;
    bool operator==(const TestimonialsLoaded&) const = default;
};
struct ShowShareTestimonialsWidget {
    bool operator==(const ShowShareTestimonialsWidget&) const = default;
};
struct RecentCoursesLoaded {
    std::vector<AllCourseData> courses;
    bool operator==(const RecentCoursesLoaded&) const = default;
};
// Quiz exam records travel as the server's maps.
struct QuizUnqiueNamesLoaded {
    std::vector<nlohmann::ordered_json> quizzes;
    bool operator==(const QuizUnqiueNamesLoaded&) const = default;
};
// Same rows as CourseCategoriesLoaded; the distinct type keeps the folder list from being taken
// for the general one.
struct FolderCourseCategoriesLoaded {
    std::vector<CourseCategoryData> categories;
    bool operator==(const FolderCourseCategoriesLoaded&) const = default;
};
struct CourseCategoriesLoaded {
    std::vector<CourseCategoryData> categories;
    bool operator==(const CourseCategoriesLoaded&) const = default;
};
struct SliderLoaded {
    std::vector<SliderData> banners;
    bool operator==(const SliderLoaded&) const = default;
};
// Tells a successful but empty reply apart from SliderError, so the banner area can stop waiting.
struct SliderNoData {
    bool operator==(const SliderNoData&) const = default;
};
struct SliderError {
    QString message;
    bool operator==(const SliderError&) const = default;
};
struct AppCategorySetupComplete {
    bool operator==(const AppCategorySetupComplete&) const = default;
};
// Emitted when no categories are stored and the user's category text is empty or names two or more
// numbers.
struct NeedAppCategorySetup {
    bool operator==(const NeedAppCategorySetup&) const = default;
};

using DashboardState =
    std::variant<DashboardIdle, UserConfiguration, PrimaryTileDataUpdated, SocialMediaDataUpdated,
                 ShowSocialMedia, TestimonialsLoaded, ShowShareTestimonialsWidget, RecentCoursesLoaded,
                 QuizUnqiueNamesLoaded, FolderCourseCategoriesLoaded, CourseCategoriesLoaded, SliderLoaded,
                 SliderNoData, SliderError, AppCategorySetupComplete, NeedAppCategorySetup>;

}  // namespace app
