/*
 * Declares the contact and sharing switches as one X-macro list and builds a struct from it. Keys
 * ending in _IN_HELP_FRAGMENT and _IN_HF are separate settings even where they name the same
 * service, as WHATSAPP_SUPPORT_IN_HELP_FRAGMENT and WHATSAPP_IN_HF do.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's contact and sharing switches, in stored order.
// clang-format off
#define VELMORA_SOCIAL_KEYS(X) \
    X(WHATSAPP_SUPPORT_IN_HELP_FRAGMENT, ConfigText) \
    X(TELEGRAM_SUPPORT_IN_HELP_FRAGMENT, ConfigText) \
    X(CALL_US_IN_HELP_FRAGMENT, ConfigText) \
    X(EMAIL_IN_HF, ConfigText) \
    X(PHONE_IN_HF, ConfigText) \
    X(FACEBOOK_IN_HF, ConfigText) \
    X(TWITTER_IN_HF, ConfigText) \
    X(YOUTUBE_IN_HF, ConfigText) \
    X(WEB_IN_HF, ConfigText) \
    X(LINKEDIN_IN_HF, ConfigText) \
    X(WHATSAPP_IN_HF, ConfigText) \
    X(TELEGRAM_IN_HF, ConfigText) \
    X(INSTAGRAM_IN_HF, ConfigText) \
    X(COURSE_DYNAMIC_LINK_SHARING, ConfigText) \
    X(BOOKS_DYNAMIC_LINK_SHARING, ConfigText) \
    X(TESTS_DYNAMIC_LINK_SHARING, ConfigText) \
    X(EBOOKS_DYNAMIC_LINK_SHARING, ConfigText) \
    X(NON_PAID_CONTENT_SUBSCRIPTION, ConfigText)
// clang-format on

struct SocialRemoteConfig {
    // Gives the struct its whole body from the list that the .cpp file also uses.
    VELMORA_CONFIG_BLOCK(SocialRemoteConfig, VELMORA_SOCIAL_KEYS)
};

}  // namespace app
