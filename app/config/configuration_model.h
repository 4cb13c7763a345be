#pragma once

#include <memory>
#include <string_view>

#include "app/config/basic_remote_config.h"
#include "app/config/course_remote_config.h"
#include "app/config/current_affairs_remote_config.h"
#include "app/config/filter_key_remote_config.h"
#include "app/config/folder_course_remote_config.h"
#include "app/config/paid_course_remote_config.h"
#include "app/config/sections.h"
#include "app/config/social_remote_config.h"
#include "app/config/study_material_remote_config.h"
#include "app/config/test_pass_remote_config.h"
#include "app/config/test_remote_config.h"

namespace app {

// The five top-level switches: member and JSON key.
// clang-format off
#define VELMORA_CONFIGURATION_SWITCHES(X)                        \
    X(discountEnabled, "discount_enabled")                       \
    X(userBlocked, "user_blocked")                               \
    X(redirectLivedoubtsToDoubtnut, "redirect_livedoubts_to_doubtnut") \
    X(enableReferEarn, "enable_refer_earn")                      \
    X(enableCheckVideoLimits, "enable_check_video_limits")
// clang-format on

// The eleven blocks in stored order: member, JSON key and block type.
// clang-format off
#define VELMORA_CONFIGURATION_BLOCKS(X)                           \
    X(course, "course", CourseRemoteConfig)                       \
    X(basic, "basic", BasicRemoteConfig)                          \
    X(currentAffairs, "current_affairs", CurrentAffairsRemoteConfig) \
    X(testPass, "test_pass", TestPassRemoteConfig)                \
    X(folderCourse, "folder_course", FolderCourseRemoteConfig)    \
    X(filterKey, "filter_key", FilterKeyRemoteConfig)             \
    X(test, "test", TestRemoteConfig)                             \
    X(sections, "sections", Sections)                             \
    X(paidCourse, "paid_course", PaidCourseRemoteConfig)          \
    X(social, "social", SocialRemoteConfig)                       \
    X(studyMaterial, "study_material", StudyMaterialRemoteConfig)
// clang-format on

// The institute's run-time feature settings. It has two JSON forms: the server form, whose
// switches are texts ("1" is on), and the stored form written by toJson, whose switches are
// booleans. Either read fails as a whole with JsonReadError; no partial record is built.
struct ConfigurationModel {
#define VELMORA_CONFIGURATION_SWITCH_MEMBER(member, key) bool member = false;
#define VELMORA_CONFIGURATION_BLOCK_MEMBER(member, key, Type) Type member{};
    VELMORA_CONFIGURATION_SWITCHES(VELMORA_CONFIGURATION_SWITCH_MEMBER)
    VELMORA_CONFIGURATION_BLOCKS(VELMORA_CONFIGURATION_BLOCK_MEMBER)
#undef VELMORA_CONFIGURATION_SWITCH_MEMBER
#undef VELMORA_CONFIGURATION_BLOCK_MEMBER

    // The "basic" block under the name holders use that do not know the record's type.
    const BasicRemoteConfig& basicRemoteConfig() const { return basic; }

    // The "data" object of the server's answer.
    static ConfigurationModel fromServerJson(const nlohmann::ordered_json& data);
    // The stored form.
    static ConfigurationModel fromJson(const nlohmann::ordered_json& map);
    static ConfigurationModel fromRawJson(std::string_view text);
    nlohmann::ordered_json toJson() const;

    bool operator==(const ConfigurationModel&) const = default;

    // Every key of the eleven blocks.
    static int blockKeyCount();
};

// Records are values, replaced as a whole and shared among their holders.
using ConfigurationHandle = std::shared_ptr<const ConfigurationModel>;

}  // namespace app
