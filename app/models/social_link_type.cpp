/*
 * Translates social link kinds to and from their wire texts and to a printable name. One constant
 * table serves all three: reading searches it by wire text, while the other two index it by the
 * enum value.
 */
#include "app/models/social_link_type.h"

#include <array>

namespace app {
namespace {

struct Kind {
    SocialLinkType type;
    const char* wire;
    const char* name;
};

// Rows must stand in the order of the enumerators, since kind() uses the enum value as index: web
// is the eighth enumerator, value 7, and so must be row 7. A new kind needs its row at the same
// place and a larger array size.
constexpr std::array<Kind, 10> kKinds{{{SocialLinkType::facebook, "FACEBOOK", "facebook"},
                                       {SocialLinkType::instagram, "INSTAGRAM", "instagram"},
                                       {SocialLinkType::telegram, "TELEGRAM", "telegram"},
                                       {SocialLinkType::twitter, "TWITTER", "twitter"},
                                       {SocialLinkType::phone, "PHONE", "phone"},
                                       {SocialLinkType::email, "EMAIL", "email"},
                                       {SocialLinkType::whatsapp, "WHATSAPP", "whatsapp"},
                                       {SocialLinkType::web, "WEB", "web"},
                                       {SocialLinkType::linkedin, "LINKEDIN", "linkedin"},
                                       {SocialLinkType::youtube, "YOUTUBE", "youtube"}}};

// No range check is made, so the value must be one of the declared enumerators.
const Kind& kind(SocialLinkType type) { return kKinds[static_cast<size_t>(type)]; }

}  // namespace

SocialLinkType socialLinkTypeFromJson(std::string_view text) {
    for (const Kind& k : kKinds)
        if (text == k.wire) return k.type;
    return SocialLinkType::web;
}

std::string socialLinkTypeWireText(SocialLinkType type) { return kind(type).wire; }

std::string toString(SocialLinkType type) { return std::string("SocialLinkType.") + kind(type).name; }

}  // namespace app
