/*
 * Checks how a tile is read from JSON, written back and turned into a look. Items go through
 * TileModel::fromJson or remoteFromJson, and the resulting members are compared with tables of
 * expected values. Input that cannot be read ends in one of two ways, an absent value or a
 * JsonReadError, and the tables show which member does which. A finished model is then laid over a
 * base TileStyle by fromRemote, beside the plainer merges combine and copyWith. The tests share no
 * mutable state and do not depend on their order.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/models/json_read_error.h"
#include "app/models/tile_model.h"
#include "app/models/tile_style.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Two kinds can share a wire string, and then the one with the lower index wins: SHORTS stands at
// 9 and again at 56 in the next test's table, and reading gives 9. Text that matches no kind is
// not an error but falls back to mainPrimary.
TEST(TileTypeTest, ReadingTakesTheFirstKindOfAWireString) {
    const struct {
        std::optional<std::string_view> wire;
        TileType expected;
    } cases[] = {
        {"SHORTS", TileType::shorts},           // not videoShorts, declared later with the same string
        {"", TileType::stockTracker},           // the first of the sixteen empty strings
        {std::nullopt, TileType::mainPrimary},  // absent
        {"NO_SUCH_KIND", TileType::mainPrimary},
        {"shorts", TileType::mainPrimary},  // wire strings are compared exactly
        {"NEW_BLOG", TileType::newBlog},
        {"PAID_COURSES_FILTER_SIX", TileType::korvelFilter6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wire.value_or("<absent>")));
        EXPECT_EQ(tileTypeFromWire(c.wire), c.expected);
    }
}

// The table goes by position, so row i belongs to the kind with index i. Moving a kind, or
// inserting one before the end, renumbers those after it, and an index stored earlier would then
// name a different kind.
TEST(TileTypeTest, EveryKindKeepsItsIndexAndWireString) {
    // The stored format: the index of each kind, with its wire string.
    const char* const wires[kTileTypeCount] = {"AUDIO",
                                               "FREE_COURSES",
                                               "FOLDER_FREE_COURSE",
                                               "PREVIOUS_YEAR",
                                               "FEATURED_CLASSES",
                                               "QUICK_LINKS",
                                               "BLOG",
                                               "STUDY_MATERIAL",
                                               "CURRENT_AFFAIRS",
                                               "SHORTS",
                                               "",
                                               "MARKET_NEWS",
                                               "FOLDER_LEVEL_COURSES",
                                               "CATEGORIZED_COURSES",
                                               "LINKED_COURSES",
                                               "PAID_COURSES",
                                               "FREE_PAID_COURSE",
                                               "TIMETABLE",
                                               "TEST_SERIES",
                                               "ONLY_BOOKS",
                                               "EXTERNAL_BOOK",
                                               "NOTES",
                                               "PDF_DYNAMIC",
                                               "DAILY_QUIZ",
                                               "QUIZ_SERIES",
                                               "E_BOOKS",
                                               "FOLDER_COURSES_FILTER",
                                               "FOLDER_COURSES_FILTER_ONE",
                                               "FOLDER_COURSES_FILTER_TWO",
                                               "FOLDER_COURSES_FILTER_THREE",
                                               "FOLDER_COURSES_FILTER_FOUR",
                                               "FOLDER_COURSES_FILTER_FIVE",
                                               "FOLDER_COURSES_FILTER_SIX",
                                               "FOLDER_COURSES_FILTER_SEVEN",
                                               "FOLDER_COURSES_FILTER_EIGHT",
                                               "FOLDER_COURSES_FILTER_NINE",
                                               "PAID_COURSES_FILTER",
                                               "PAID_COURSES_FILTER_ONE",
                                               "PAID_COURSES_FILTER_TWO",
                                               "PAID_COURSES_FILTER_THREE",
                                               "PAID_COURSES_FILTER_FOUR",
                                               "PAID_COURSES_FILTER_FIVE",
                                               "PAID_COURSES_FILTER_SIX",
                                               "PAID_COURSES_FILTER_SEVEN",
                                               "PAID_COURSES_FILTER_EIGHT",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "PEDOMETER",
                                               "DISCUSSION",
                                               "LIVE_DOUBTS",
                                               "SHORTS",
                                               "SYLLABUS",
                                               "MY_COURSES",
                                               "FEED",
                                               "PDF_TIMETABLE",
                                               "MY_DOUBT",
                                               "TEST_PASS",
                                               "WEB_VIEW_LINK",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "JOB_ALERTS",
                                               "MY_ZONE",
                                               "WORKSHOP",
                                               "COUNSELLING",
                                               "LIVE_TEST",
                                               "SAVED_TEST",
                                               "CREATE_TEST",
                                               "CATEGORY_WISE_FOLDER_COURSES",
                                               "DOWNLOADS",
                                               "STUDENT_PROGRESS_REPORT",
                                               "RECENT_ACTIVITY",
                                               "NEW_BLOG"};
    // The count has to hold before the loop runs. The array takes its size from kTileTypeCount, so
    // with 85 kinds and 84 strings the last element would be a null pointer; ASSERT_EQ leaves the
    // test before it is read.
    ASSERT_EQ(kTileTypeCount, 84);
    for (int i = 0; i < kTileTypeCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wireString(static_cast<TileType>(i)), wires[i]);
    }
    // Kinds with equal wire strings, such as 9 and 56, could trade places and still pass the loop,
    // so some indexes are also pinned by name.
    EXPECT_EQ(tileTypeIndex(TileType::testPass), 62);
    EXPECT_EQ(tileTypeIndex(TileType::mainPrimary), 67);
    // The two directions are not mirror images: toString puts TileType. before the name, while
    // tileTypeFromName takes the bare name.
    EXPECT_EQ(toString(TileType::folderFilter3WithFolderId), u"TileType.folderFilter3WithFolderId"_qs);
    EXPECT_EQ(tileTypeFromName("recentActivity"), TileType::recentActivity);
}

TEST(TileModelTest, ColoursAndNumbersFollowTheDocumentRules) {
    // Strings lose their # signs wherever they stand and then need six or eight hex digits:
    // ##F3#8D1B becomes F38D1B. Six digits get the alpha FF in front; eight bring their own.
    // Integers are cut to their low 32 bits, so 0x1FFF38D1B gives 0xFFF38D1B. The row with the
    // plus sign has eight characters, but a sign is no hex digit. Unreadable values leave the
    // colour absent and the item still loads.
    const struct {
        Json value;
        std::optional<std::uint32_t> colour;
    } colours[] = {
        {"F38D1B", 0xFFF38D1B},     {"#f38d1b", 0xFFF38D1B},
        {"80F38D1B", 0x80F38D1B},   {"#80F38D1B", 0x80F38D1B},
        {"##F3#8D1B", 0xFFF38D1B},  {"F38D1", std::nullopt},
        {"F38D1G", std::nullopt},   {"", std::nullopt},
        {"+38D1B00", std::nullopt}, {0x1FFF38D1BLL, 0xFFF38D1B},
        {-1, 0xFFFFFFFF},           {1.5, std::nullopt},
        {true, std::nullopt},       {Json::array(), std::nullopt},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(TileModel::fromJson({{"text_color", c.value}}).textColor, c.colour);
    }
    // Numbers may come as JSON numbers or as text, with surrounding spaces ignored. Empty text,
    // null, a boolean and an object count as no value.
    const struct {
        Json value;
        std::optional<double> number;
    } numbers[] = {
        {nullptr, std::nullopt}, {2.5, 2.5},         {14, 14.0},           {"16.5", 16.5},
        {" 12 ", 12.0},          {"", std::nullopt}, {true, std::nullopt}, {Json::object(), std::nullopt},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(TileModel::fromJson({{"font_size", c.value}}).fontSize, c.number);
    }
    // Text that is not wholly a number is refused, not dropped: 1.5px does not become 1.5. This is
    // stricter than the colours above, where bad text only leaves the member absent.
    EXPECT_THROW(TileModel::fromJson({{"font_size", "large"}}), JsonReadError);
    EXPECT_THROW(TileModel::fromJson({{"stroke_radius", "1.5px"}}), JsonReadError);
}

// The end colours are used when both are given, and an empty one counts as missing; otherwise the
// list is used as it stands, so the integer 1 stays 1 without an added alpha. isGradient is true
// when at least one colour results, unless is_gradient is present, which then decides alone.
TEST(TileModelTest, ReadsBothGradientForms) {
    const struct {
        const char* name;
        Json item;
        // An absent vector and an empty one are different results: the first means that no usable
        // gradient was given, the second that the list was there without entries.
        std::optional<std::vector<std::uint32_t>> gradients;
        bool isGradient;
    } cases[] = {
        {"two end colours",
         {{"gradient_start_color", "#FF0000"}, {"gradient_end_color", "00FF00"}},
         std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00},
         true},
        {"an unreadable end colour is white",
         {{"gradient_start_color", "FF0000"}, {"gradient_end_color", "xyz"}},
         std::vector<std::uint32_t>{0xFFFF0000, 0xFFFFFFFF},
         true},
        {"an empty end colour: none",
         {{"gradient_start_color", "FF0000"}, {"gradient_end_color", ""}},
         std::nullopt,
         false},
        {"the end colours win over the list",
         {{"gradient_start_color", "FF0000"}, {"gradient_end_color", "FF0000"}, {"gradients", {1}}},
         std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000},
         true},
        {"one end colour: the list",
         {{"gradient_start_color", "FF0000"}, {"gradients", {0xFF0000FFLL}}},
         std::vector<std::uint32_t>{0xFF0000FF},
         true},
        {"an empty list", {{"gradients", Json::array()}}, std::vector<std::uint32_t>{}, false},
        {"the flag says otherwise",
         {{"gradients", {1, 2}}, {"is_gradient", false}},
         std::vector<std::uint32_t>{1, 2},
         false},
        {"a flag without colours", {{"is_gradient", true}}, std::nullopt, true},
        {"neither form", Json::object(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TileModel tile = TileModel::fromJson(c.item);
        EXPECT_EQ(tile.gradients, c.gradients);
        EXPECT_EQ(tile.isGradient, c.isGradient);
    }
}

// A wrong JSON type stops the reading of the whole item, even where a similar member is lenient.
// position refuses text although font_size accepts "16.5", and gradient_start_color refuses an
// integer although text_color takes one. The last row is an array in place of the object.
TEST(TileModelTest, MistypedMembersFailTheWholeItem) {
    for (const char* bad :
         {R"({"type":3})", R"({"title":5})", R"({"is_gradient":"1"})", R"({"position":"2"})",
          R"({"icon_path":1})", R"({"image":[]})", R"({"link":1})", R"({"exam_id":3})",
          R"({"folder_id":false})", R"({"gradients":["FF0000"]})", R"({"gradients":"x"})",
          R"({"gradient_start_color":1,"gradient_end_color":"FF0000"})", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TileModel::fromJson(Json::parse(bad)), JsonReadError);
    }
    // Missing members are not mistyped ones, so an empty object is a valid item and gets the
    // fallback kind.
    const TileModel empty = TileModel::fromJson(Json::object());
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.type, TileType::mainPrimary);
    EXPECT_FALSE(empty.remote);
    // iconPath has two sources: image is used when icon_path is null, and icon_path wins when both
    // hold text.
    EXPECT_EQ(TileModel::fromJson({{"icon_path", nullptr}, {"image", "a.png"}}).iconPath, "a.png");
    EXPECT_EQ(TileModel::fromJson({{"icon_path", "b.png"}, {"image", "a.png"}}).iconPath, "b.png");
}

// The configuration fills gaps only, and each id separately. A THREE tile with exam_id 9 keeps 9
// and still takes folder 77; one with folder_id 5 keeps 5 and takes exam 31. Ids stay absent when
// the keys hold nothing for the kind, as with FOLDER_COURSES_FILTER_ONE.
TEST(TileModelTest, DocumentTilesTakeMissingFilterIdsFromTheConfiguration) {
    const Json keys = {{"FOLDER_COURSES_FILTER_THREE_KEY", "31"},
                       {"FOLDER_COURSES_FILTER_FOLDER_THREE_KEY", "77"},
                       {"PAID_COURSES_FILTER_TWO_KEY", "22"},
                       {"PAID_COURSES_FILTER_SIX_KEY", "66"}};
    const struct {
        Json item;
        std::optional<std::string> examId, folderId;
    } cases[] = {
        {{{"type", "FOLDER_COURSES_FILTER_THREE"}, {"folder_id", "5"}}, "31", "5"},
        {{{"type", "FOLDER_COURSES_FILTER_THREE"}}, "31", "77"},
        {{{"type", "FOLDER_COURSES_FILTER_THREE"}, {"exam_id", "9"}}, "9", "77"},
        {{{"type", "PAID_COURSES_FILTER_SIX"}}, "22", std::nullopt},
        {{{"type", "PAID_COURSES_FILTER_TWO"}, {"folder_id", "4"}}, "22", "4"},
        {{{"type", "FOLDER_COURSES_FILTER_ONE"}}, std::nullopt, std::nullopt},
        {{{"type", "NOTES"}}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.dump());
        const TileModel tile = TileModel::remoteFromJson(c.item, &keys);
        EXPECT_EQ(tile.examId, c.examId);
        EXPECT_EQ(tile.folderId, c.folderId);
        EXPECT_EQ(tile.remote, true);
    }
    // A null pointer stands for having no configuration. The item still reads: its exam id stays
    // absent and the remote mark is set as before.
    const TileModel noConfig = TileModel::remoteFromJson({{"type", "FOLDER_COURSES_FILTER_THREE"}}, nullptr);
    EXPECT_FALSE(noConfig.examId);
    EXPECT_EQ(noConfig.remote, true);
}

TEST(TileModelTest, WritesItsKeysInOrderWithColoursAsIntegers) {
    // The item names folder_id first, yet the output starts with title: the order comes from the
    // writer, not from the input. Comparing text works because ordered_json keeps keys in the
    // order of insertion.
    TileModel tile = TileModel::fromJson(
        {{"folder_id", "8"}, {"type", "SHORTS"}, {"title", "Bytes"}, {"background_color", "#102030"}});
    tile.remote = true;
    // Members without a value are written as null and not left out. The colour goes out as a
    // decimal integer with its alpha: #102030 is read as 0xFF102030, which is 4279246896.
    EXPECT_EQ(
        tile.toJson().dump(),
        R"({"title":"Bytes","type":"SHORTS","is_gradient":false,"background_color":4279246896,)"
        R"("position":null,"gradients":null,"icon_path":null,"background_radius":null,"gradient_angle":null,)"
        R"("image_color":null,"stroke_color":null,"stroke_radius":null,"font_size":null,"text_color":null,)"
        R"("link":null,"exam_id":null,"folder_id":"8","remote":true})");
    EXPECT_TRUE(tile.toString().contains(u"SHORTS"_qs));
    EXPECT_TRUE(tile.toString().contains(u"folderId: 8"_qs));
}

// A starting style with gaps: it sets no fill, gradient, stroke radius or text colour, so one of
// these in a result came from the other side of the merge. Each call returns a fresh value that a
// test may change.
TileStyle baseStyle() {
    TileStyle style;
    style.strokeColor = 0xFF74070C;
    style.textStyle = TileTextStyle{std::nullopt, 15.0};
    style.borderRadius = 8;
    style.boxShadow = std::vector<TileShadow>{{0x59A2BEA8, QPointF(0, 4), 4, 0}};
    return style;
}

// The merge goes part by part: what the override sets wins, and what it leaves absent comes from
// the base. The radius changes from 8 to 20 while stroke colour, shadows and text style stay.
// Without an override the base comes back unchanged.
TEST(TileStyleTest, CombineTakesTheOverridesPartsAndItsSwitches) {
    const TileStyle base = baseStyle();
    EXPECT_EQ(TileStyle::combine(base, std::nullopt), base);

    TileStyle override;
    override.backgroundColor = 0xFF000001;
    override.borderRadius = 20;
    override.showArrow = true;
    const TileStyle combined = TileStyle::combine(base, override);
    EXPECT_EQ(combined.backgroundColor, 0xFF000001u);
    EXPECT_EQ(combined.borderRadius, 20.0);
    EXPECT_EQ(combined.strokeColor, base.strokeColor);
    EXPECT_EQ(combined.boxShadow, base.boxShadow);
    EXPECT_EQ(combined.textStyle, base.textStyle);
    EXPECT_TRUE(combined.showArrow);
    EXPECT_FALSE(combined.hideBorder);
}

// The tile's own values replace parts of the base, and the last argument switches that off: with
// true the result equals the base, even for this tile that would otherwise lose its border. Hiding
// the border keeps the base's stroke colour underneath.
TEST(TileStyleTest, FromRemotePutsTheTilesOwnLookOnTheStyle) {
    const TileStyle base = baseStyle();
    TileModel builtIn;
    builtIn.type = TileType::liveTest;

    // A tile without a stroke colour loses the border, unless the look is fixed (review mode).
    const TileStyle plain = TileStyle::fromRemote(builtIn, base, false);
    EXPECT_TRUE(plain.hideBorder);
    EXPECT_EQ(plain.strokeColor, base.strokeColor);
    EXPECT_EQ(plain.boxShadow, base.boxShadow);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(plain.textStyle, (TileTextStyle{std::nullopt, 15.0}));
    EXPECT_EQ(TileStyle::fromRemote(builtIn, base, true), base);

    const TileModel own = TileModel::fromJson({{"stroke_color", "#00FF00"},
                                               {"text_color", "0000FF"},
                                               {"font_size", 18},
                                               {"image_color", "FF0000"},
                                               {"background_color", "#EEEEEE"},
                                               {"is_gradient", true},
                                               {"gradient_angle", 90},
                                               {"gradients", {0xFF000000LL, 0xFFFFFFFFLL}}});
    // Text colour and size both come from the tile, 18 replacing the base's 15. The stroke radius
    // is absent on both sides and stays absent.
    const TileStyle styled = TileStyle::fromRemote(own, base, false);
    EXPECT_FALSE(styled.hideBorder);
    EXPECT_EQ(styled.strokeColor, 0xFF00FF00u);
    EXPECT_EQ(styled.strokeRadius, std::nullopt);
    EXPECT_EQ(styled.imageColor, 0xFFFF0000u);
    EXPECT_EQ(styled.textStyle, (TileTextStyle{0xFF0000FF, 18.0}));
    EXPECT_FALSE(styled.backgroundColor);  // the gradient replaces the fill
    // The next lines dereference the optional, so the test has to stop here when there is no
    // gradient. The points are worked out from an angle in floating point, hence the tolerance.
    ASSERT_TRUE(styled.gradient);
    EXPECT_NEAR(styled.gradient->begin.y(), 1.0, 1e-9);  // 90 degrees: from the bottom edge...
    EXPECT_NEAR(styled.gradient->end.y(), -1.0, 1e-9);   // ...to the top
    EXPECT_EQ(styled.gradient->colors, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF}));
}

// Members are not treated alike. Stroke colour, radius and showArrow survive an absent argument,
// but hideBorder and textStyle are taken from the argument even when it does not mention them. A
// caller who wants to keep either has to pass it again.
TEST(TileStyleTest, CopyWithKeepsTheReceiversValuesForAbsentArguments) {
    TileStyle style = baseStyle();
    style.hideBorder = true;
    style.showArrow = true;
    const TileStyle copy = style.copyWith({.strokeRadius = 2.0});
    EXPECT_EQ(copy.strokeColor, style.strokeColor);
    EXPECT_EQ(copy.strokeRadius, 2.0);
    EXPECT_EQ(copy.borderRadius, style.borderRadius);
    EXPECT_TRUE(copy.showArrow);
    EXPECT_FALSE(copy.hideBorder);  // always the argument's
    EXPECT_FALSE(copy.textStyle);   // likewise
}

}  // namespace
}  // namespace app
