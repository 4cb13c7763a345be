/*
 * Pins how content records are read from JSON and written back, without a server or a screen.
 * Malformed values must throw JsonReadError, while values that are absent stay empty, and the
 * written form is checked down to its key order. The material type's mapping from text is covered
 * at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/models/course_content_material_type.h"
#include "app/models/course_record_data.h"
#include "app/models/folder_course_content_parent.h"
#include "app/models/json_read_error.h"

namespace {

using app::JsonReadError;
using Json = nlohmann::ordered_json;

// A discarded value stands for "leave the key out", which keeps an absent key apart from an
// explicit null.
Json contentItemWith(Json encryptedLinks) {
    Json item{{"low_latency_enabled", false}, {"livestream_links", Json::array()}, {"links", Json::array()}};
    if (!encryptedLinks.is_discarded()) item["encrypted_links"] = std::move(encryptedLinks);
    return item;
}

TEST(ContentRecords, EncryptedLinksOfAContentItem) {
    const Json link{{"path", "enc:iv"}, {"quality", "720p"}, {"key", "k1"}};
    const app::CourseRecordData item = app::CourseRecordData::fromJson(contentItemWith(Json::array({link})));
    ASSERT_EQ(item.encryptedLinks.size(), 1u);
    // The input names the path first, so this order comes from the writer and not from the input;
    // ordered_json keeps keys as they were inserted.
    EXPECT_EQ(item.encryptedLinks[0].toJson().dump(), R"({"key":"k1","quality":"720p","path":"enc:iv"})");
    EXPECT_EQ(item.encryptedLinks[0].toString(), "encrypted link : enc:iv");

    const Json written = item.toJson();
    auto links = written.find("links");
    ASSERT_NE(links, written.end());
    // The encrypted links must directly follow the plain ones in the written record.
    EXPECT_EQ(std::next(links).key(), "encrypted_links");

    struct Case {
        const char* name;
        Json links;
        bool fails;
    };
    // A missing or null list reads as empty, but a list that is there must be whole: one entry
    // lacking its quality, or with a number for its path, fails the item.
    const Case cases[] = {
        {"absent", Json(Json::value_t::discarded), false},
        {"null", nullptr, false},
        {"without quality", Json::array({{{"key", "k"}, {"path", "p"}}}), true},
        {"path a number", Json::array({{{"key", "k"}, {"quality", "q"}, {"path", 3}}}), true},
        {"not a list", "x", true},
    };
    for (const Case& c : cases) {
        const Json in = contentItemWith(c.links);
        if (c.fails)
            EXPECT_THROW(app::CourseRecordData::fromJson(in), JsonReadError) << c.name;
        else
            EXPECT_TRUE(app::CourseRecordData::fromJson(in).encryptedLinks.empty()) << c.name;
    }
}

TEST(ContentRecords, ParentLookupReadsOnlyTexts) {
    // A numeric id is refused here and not turned into text.
    EXPECT_THROW(app::FolderCourseContentParent::fromJson(Json{{"data", {{{"id", 5}}}}}), JsonReadError);
    const auto reply = app::FolderCourseContentParent::fromJson(Json{{"status", 200}});
    EXPECT_FALSE(reply.data.has_value());
    // A reply read without data is written without the key, not with a null.
    EXPECT_FALSE(reply.toJson().contains("data"));
    const auto parent =
        app::FolderCourseContentParent::fromJson(Json{{"data", {{{"id", "5"}, {"course_id", "7"}}}}});
    ASSERT_TRUE(parent.data && parent.data->size() == 1);
    EXPECT_EQ((*parent.data)[0].courseId, "7");
    // Two fields were read but 38 keys are written, so unset fields appear in the output too.
    EXPECT_EQ((*parent.data)[0].toJson().size(), 38u);
}

}  // namespace

namespace {

TEST(ContentRecords, MaterialTypeFromText) {
    using app::CourseContentMaterialType;
    // Case does not matter but blanks do: "video " is not trimmed and falls to folder, as do the
    // empty text and no text at all.
    const std::pair<std::optional<std::string>, CourseContentMaterialType> cases[] = {
        {"VIDEO", CourseContentMaterialType::video},
        {"Subjective_Test", CourseContentMaterialType::subjectiveTest},
        {"omr_test", CourseContentMaterialType::omrTest},
        {"audio", CourseContentMaterialType::audio},
        {"folder", CourseContentMaterialType::folder},
        {"video ", CourseContentMaterialType::folder},
        {"", CourseContentMaterialType::folder},
        {std::nullopt, CourseContentMaterialType::folder},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(app::materialTypeFromString(text), kind) << text.value_or("(none)");
    EXPECT_EQ(app::materialTypeValue(CourseContentMaterialType::subjectiveTest), "subjective_test");
    EXPECT_EQ(app::toString(CourseContentMaterialType::omrTest), "CourseContentMaterialType.omrTest");
}

}  // namespace
