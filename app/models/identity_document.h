#pragma once

#include <algorithm>
#include <cctype>

#include "app/models/user_profile.h"

namespace app {

// The identity document a profile carries, as the course gate reads it.
struct IdentityDocument {
    // The status of a document the institute refused.
    static constexpr const char* kRejected = "2";
    // The status of a document given again after a refusal, until the institute has seen it.
    static constexpr const char* kAwaitingReview = "0";

    // A document is on record: an address is stored and the institute has not refused it (a
    // refused one has to be given again).
    static bool isOnRecord(const UserProfile& profile) {
        const auto& image = profile.aadharImage;
        const bool blank = !image || std::all_of(image->begin(), image->end(),
                                                 [](unsigned char c) { return std::isspace(c) != 0; });
        return !blank && profile.aadharStatus != kRejected;
    }
};

}  // namespace app
