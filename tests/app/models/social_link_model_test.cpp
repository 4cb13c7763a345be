/*
 * Checks how a social link maps its wire text to a type, and how the whole record is read, written
 * and printed. Unknown type texts are tolerated and become web links, whereas a missing type or a
 * member of the wrong kind fails the read.
 */
#include <gtest/gtest.h>

#include "app/models/json_read_error.h"
#include "app/models/social_link_model.h"

using app::SocialLinkModel;
using app::SocialLinkType;
using Json = nlohmann::ordered_json;

TEST(SocialLinkModel, TypeMatchesWireTextsExactly) {
    struct Case {
        const char* wire;
        SocialLinkType type;
    };
    // Matching respects case and never fails on a text: "Facebook" and the empty string both end
    // up as web, just as the unlisted "whatsapp" does.
    const Case cases[] = {{"FACEBOOK", SocialLinkType::facebook},
                          {"YOUTUBE", SocialLinkType::youtube},
                          {"PHONE", SocialLinkType::phone},
                          {"EMAIL", SocialLinkType::email},
                          {"Facebook", SocialLinkType::web},
                          {"whatsapp", SocialLinkType::web},
                          {"", SocialLinkType::web}};
    for (const Case& c : cases) EXPECT_EQ(app::socialLinkTypeFromJson(c.wire), c.type) << c.wire;
    EXPECT_EQ(app::toString(SocialLinkType::linkedin), "SocialLinkType.linkedin");
}

TEST(SocialLinkModel, ReadsStrictlyAndRoundTrips) {
    const Json link = {{"page_id", "p1"},
                       {"icon", "https://x/i.png"},
                       {"position", 3},
                       {"url", "https://t.me/x"},
                       {"type", "TELEGRAM"}};
    const SocialLinkModel model = SocialLinkModel::fromJson(link);
    EXPECT_EQ(model.type, SocialLinkType::telegram);
    EXPECT_EQ(model.position, 3);
    EXPECT_EQ(model.toJson(), link);
    // The type alone makes a valid link; the other four members are then written as null, not left
    // out.
    EXPECT_EQ(SocialLinkModel::fromJson(Json{{"type", "WEB"}}).toJson(), (Json{{"page_id", nullptr},
                                                                               {"icon", nullptr},
                                                                               {"position", nullptr},
                                                                               {"url", nullptr},
                                                                               {"type", "WEB"}}));

    // The web fallback covers unknown texts only, so a numeric type is refused. Position is not
    // converted either: "3" fails where 3 reads.
    for (const Json& bad : {Json{{"url", "x"}}, Json{{"type", 1}}, Json{{"type", "WEB"}, {"position", "3"}},
                            Json{{"type", "WEB"}, {"url", 5}}})
        EXPECT_THROW(SocialLinkModel::fromJson(bad), app::JsonReadError) << bad.dump();
    // The text is compared exactly, including the commas that stand without a space before pageId
    // and position.
    EXPECT_EQ(
        model.toString(),
        "SocialLinkModel{icon: https://x/i.png, type: SocialLinkType.telegram, url: https://t.me/x,pageId: "
        "p1,position: 3}");
}
