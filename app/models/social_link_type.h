#pragma once

#include <string>
#include <string_view>

namespace app {

// The kinds of the institute's social links.
enum class SocialLinkType {
    facebook,
    instagram,
    telegram,
    twitter,
    phone,
    email,
    whatsapp,
    web,
    linkedin,
    youtube
};

// Exact, case-sensitive match of the wire text ("FACEBOOK" ...); any other text is web.
SocialLinkType socialLinkTypeFromJson(std::string_view text);
std::string socialLinkTypeWireText(SocialLinkType type);
// "SocialLinkType.<kind>".
std::string toString(SocialLinkType type);

}  // namespace app
