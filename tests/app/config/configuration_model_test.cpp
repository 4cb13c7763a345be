/*
 * Builds ConfigurationModel from two JSON shapes and checks what is read, refused and written
 * back. The server shape goes through fromServerJson and has its switches as text or number. The
 * stored shape has booleans, is written by toJson and is read by fromJson or fromRawJson. Most
 * tests take a complete server answer from fullServerForm, change one thing, and look at the
 * resulting value or expect JsonReadError. That helper copies its keys from a default model, so a
 * new key joins it unasked, while the block list, key order and counts written out below have to
 * be edited together with the model.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/config/configuration_model.h"

using app::ConfigurationModel;
using app::JsonReadError;
using Json = nlohmann::ordered_json;

namespace {

// Must name the same blocks as toJson. A block left out here would be skipped without a failure by
// the loop that removes blocks in turn and by the one that compares values after the round trip.
const char* const kBlockKeys[] = {"course",        "basic", "current_affairs", "test_pass",   "folder_course",
                                  "filter_key",    "test",  "sections",        "paid_course", "social",
                                  "study_material"};

// A server answer's "data" with every key of every block set to a text naming it, and the
// switches as the server sends them.
Json fullServerForm() {
    // The JSON needs a variable of its own: items() merely refers to the object, so looping over
    // toJson().items() directly could read a temporary that is already gone. The helper also
    // relies on a default model writing its unset keys.
    Json stored = ConfigurationModel().toJson();
    Json data = Json::object();
    for (auto& [key, value] : stored.items()) {
        // A top-level boolean marks a switch; anything else is taken for a block. The text "1"
        // turns the switch on, so tests that need one off have to say so.
        if (value.is_boolean()) {
            data[key] = "1";
            continue;
        }
        Json block = Json::object();
        // The text repeats the key, so TEST_PDF_POSITION holds "v:TEST_PDF_POSITION" and a value
        // that ends up in the wrong member can be recognised.
        for (auto& [name, text] : value.items()) block[name] = "v:" + name;
        data[key] = block;
    }
    return data;
}

}  // namespace

// The type counts as well as the value: the integer 1 and the text "1" switch on, while 1.0 and
// true do not. nlohmann's own comparison treats 1 and 1.0 as equal, so a plain comparison with 1
// would let the real number through. Null, a missing key and odd texts mean off and raise no
// error.
TEST(ConfigurationModel, ServerSwitchIsOnOnlyForTextOrNumberOne) {
    struct Case {
        const char* name;
        Json value;
        // Tells a missing key from a key holding null; when it is set, value is ignored.
        bool absent;
        bool expected;
    };
    const Case cases[] = {
        {"text one", "1", false, true},       {"number one", 1, false, true},
        {"text zero", "0", false, false},     {"number zero", 0, false, false},
        {"literal true", true, false, false}, {"text true", "true", false, false},
        {"real one", 1.0, false, false},      {"null", nullptr, false, false},
        {"absent", nullptr, true, false},     {"text two", "2", false, false},
    };
    for (const Case& c : cases) {
        Json data = fullServerForm();
        if (c.absent)
            data.erase("discount_enabled");
        else
            data["discount_enabled"] = c.value;
        EXPECT_EQ(ConfigurationModel::fromServerJson(data).discountEnabled, c.expected) << c.name;
    }
}

// Turns on one switch at a time with the others at "0" and compares all five after each reading.
// Two switches read into each other's members would give true under the wrong key, which a test
// with everything on could not show.
TEST(ConfigurationModel, EveryServerSwitchLandsInItsOwnMember) {
    const char* const keys[] = {"discount_enabled", "user_blocked", "redirect_livedoubts_to_doubtnut",
                                "enable_refer_earn", "enable_check_video_limits"};
    for (const char* key : keys) {
        Json data = fullServerForm();
        for (const char* other : keys) data[other] = "0";
        data[key] = 1;
        Json stored = ConfigurationModel::fromServerJson(data).toJson();
        // The comparison of other with key compares pointers, not texts. That works because both
        // come from the same array.
        for (const char* other : keys) EXPECT_EQ(stored[other], other == key) << key << " / " << other;
    }
}

// A block must be present and be an object, and a known key must hold text. A missing or null
// value is accepted for TEST_PDF_POSITION but not for VIDEO_MARK_AS_COMPLETE, where even "0" is
// fine as long as it is text. Unknown keys are passed over whatever they hold, so 5 under
// SOMETHING_NEW passes while 99 under TEST_PASS_PRICE throws.
TEST(ConfigurationModel, ServerFormFailsAsAWholeOnABadBlockOrValue) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool fails;
    };
    const Case cases[] = {
        {"sections missing", [](Json& d) { d.erase("sections"); }, true},
        {"sections null", [](Json& d) { d["sections"] = nullptr; }, true},
        {"sections a list", [](Json& d) { d["sections"] = Json::array(); }, true},
        {"basic a text", [](Json& d) { d["basic"] = "x"; }, true},
        {"price a number", [](Json& d) { d["test_pass"]["TEST_PASS_PRICE"] = 99; }, true},
        {"flag a boolean", [](Json& d) { d["social"]["EMAIL_IN_HF"] = true; }, true},
        {"caption an object", [](Json& d) { d["paid_course"]["PC_QUIZ_TITLE"] = Json::object(); }, true},
        {"mark as complete missing", [](Json& d) { d["course"].erase("VIDEO_MARK_AS_COMPLETE"); }, true},
        {"mark as complete null", [](Json& d) { d["course"]["VIDEO_MARK_AS_COMPLETE"] = nullptr; }, true},
        {"mark as complete a number", [](Json& d) { d["course"]["VIDEO_MARK_AS_COMPLETE"] = 1; }, true},
        {"mark as complete zero text", [](Json& d) { d["course"]["VIDEO_MARK_AS_COMPLETE"] = "0"; }, false},
        {"unknown key in a block", [](Json& d) { d["basic"]["SOMETHING_NEW"] = 5; }, false},
        {"unknown top-level key", [](Json& d) { d["future_block"] = 5; }, false},
        {"value null is absent", [](Json& d) { d["test"]["TEST_PDF_POSITION"] = nullptr; }, false},
        {"switches missing", [](Json& d) { d.erase("user_blocked"); }, false},
        {"data not an object", [](Json& d) { d = Json::array(); }, true},
    };
    for (const Case& c : cases) {
        // A fresh form for each row keeps one row's damage out of the next.
        Json data = fullServerForm();
        c.change(data);
        if (c.fails)
            EXPECT_THROW(ConfigurationModel::fromServerJson(data), JsonReadError) << c.name;
        else
            EXPECT_NO_THROW(ConfigurationModel::fromServerJson(data)) << c.name;
    }
    // Extends the "sections missing" row to each block, since every one of them is required.
    for (const char* block : kBlockKeys) {
        Json data = fullServerForm();
        data.erase(block);
        EXPECT_THROW(ConfigurationModel::fromServerJson(data), JsonReadError) << block;
    }
}

// Any spelling of cashfree that differs just in letter case is stored in lower case. Everything
// else in the table becomes razorpay without an error: the empty text, null, a missing key, and
// "cash free", whose space is not removed.
TEST(ConfigurationModel, PaymentGatewayIgnoresLetterCaseAndDefaultsToRazorpay) {
    struct Case {
        Json value;
        bool absent;
        const char* stored;
    };
    const Case cases[] = {{"cashfree", false, "cashfree"}, {"CashFree", false, "cashfree"},
                          {"CASHFREE", false, "cashfree"}, {"razorpay", false, "razorpay"},
                          {"", false, "razorpay"},         {"cash free", false, "razorpay"},
                          {nullptr, false, "razorpay"},    {nullptr, true, "razorpay"}};
    for (const Case& c : cases) {
        Json data = fullServerForm();
        if (c.absent)
            data["basic"].erase("PAYMENT_GATEWAY");
        else
            data["basic"]["PAYMENT_GATEWAY"] = c.value;
        ConfigurationModel model = ConfigurationModel::fromServerJson(data);
        EXPECT_EQ(model.toJson()["basic"]["PAYMENT_GATEWAY"], c.stored) << c.value.dump();
        // The stored spelling has to be readable again: "CashFree" is written as "cashfree", and
        // reading that must give an equal model.
        EXPECT_EQ(ConfigurationModel::fromRawJson(model.toJson().dump()), model);
    }
}

// The input departs from the filler in three places, so that an off switch, a gateway other than
// the default and a missing value each have to survive the trip.
TEST(ConfigurationModel, StoredFormRoundTripKeepsEveryBlockUnderItsOwnKey) {
    Json data = fullServerForm();
    data["user_blocked"] = "0";
    // The filler "v:PAYMENT_GATEWAY" would be read as razorpay, the default, and a lost value
    // would then go unnoticed.
    data["basic"]["PAYMENT_GATEWAY"] = "cashfree";
    data["sections"].erase("TOOLBAR_BROADCAST");
    ConfigurationModel model = ConfigurationModel::fromServerJson(data);

    Json stored = model.toJson();
    ConfigurationModel back = ConfigurationModel::fromRawJson(stored.dump());
    EXPECT_EQ(back, model);
    // Comparing the JSON as well does not depend on the model's own equality covering each member.
    EXPECT_EQ(back.toJson(), stored);

    // Members are read directly here because a writer and a reader that swapped the same two keys
    // would still agree with each other in the comparisons above.
    EXPECT_EQ(back.filterKey.MAIN_TILE_FILTER_KEY, "v:MAIN_TILE_FILTER_KEY");
    EXPECT_EQ(back.test.TEST_PDF_POSITION, "v:TEST_PDF_POSITION");
    EXPECT_EQ(back.folderCourse.FC_GROUPS_POSITION, "v:FC_GROUPS_POSITION");
    EXPECT_EQ(back.paidCourse.PC_DOUBT_BUDDY_TITLE, "v:PC_DOUBT_BUDDY_TITLE");
    EXPECT_EQ(back.basicRemoteConfig().PAYMENT_GATEWAY, app::PaymentGateway::cashfree);
    EXPECT_FALSE(back.sections.TOOLBAR_BROADCAST.has_value());
    // contains has to be asked first: operator[] on a non-const object inserts null for a missing
    // key, so the is_null check alone would pass even if the key had never been written.
    EXPECT_TRUE(stored["sections"].contains("TOOLBAR_BROADCAST"));
    EXPECT_TRUE(stored["sections"]["TOOLBAR_BROADCAST"].is_null());
    EXPECT_EQ(stored["user_blocked"], false);
    EXPECT_EQ(stored["discount_enabled"], true);

    // Each block's value comes back from its own key, for every key.
    for (const char* block : kBlockKeys)
        for (auto& [key, value] : stored[block].items())
            if (key != "PAYMENT_GATEWAY" && key != "TOOLBAR_BROADCAST") {
                // The two skipped keys hold "cashfree" and null at this point instead of the
                // filler.
                EXPECT_EQ(value, "v:" + key) << block;
            }
}

// ordered_json keeps keys in the order they were inserted, so the sequence collected here is the
// order in which toJson writes them. With a sorting JSON type this test would say nothing about
// the writer.
TEST(ConfigurationModel, StoredFormWritesSwitchesFirstThenBlocksInOrder) {
    Json stored = ConfigurationModel::fromServerJson(fullServerForm()).toJson();
    std::vector<std::string> keys;
    for (auto& [key, value] : stored.items()) keys.push_back(key);
    const std::vector<std::string> expected = {"discount_enabled",
                                               "user_blocked",
                                               "redirect_livedoubts_to_doubtnut",
                                               "enable_refer_earn",
                                               "enable_check_video_limits",
                                               "course",
                                               "basic",
                                               "current_affairs",
                                               "test_pass",
                                               "folder_course",
                                               "filter_key",
                                               "test",
                                               "sections",
                                               "paid_course",
                                               "social",
                                               "study_material"};
    EXPECT_EQ(keys, expected);

    // A block's order is pinned by its size and its two end keys; two keys swapped in the middle
    // are not noticed here.
    struct Order {
        const char* block;
        size_t count;
        const char* first;
        const char* last;
    };
    const Order orders[] = {
        {"basic", 30, "FEATURED_FOLDER_COURSES_IN_HOME", "OMR_SOLUTION_WITH_PDF"},
        {"social", 18, "WHATSAPP_SUPPORT_IN_HELP_FRAGMENT", "NON_PAID_CONTENT_SUBSCRIPTION"},
        {"sections", 3, "TOOLBAR_SEARCH", "TOOLBAR_BROADCAST"},
        {"test_pass", 5, "TEST_PASS_ENABLED", "TEST_PASS_TILE_AFTER_PURCHASE"},
        {"course", 39, "PDF_OPEN_DIRECTLY_ON_WEB", "SHOW_LIVE_FREE_CLASS_IN_TIMETABLE"},
        {"folder_course", 45, "FC_LIVE_UPCOMING", "FC_GROUPS_POSITION"},
        {"paid_course", 45, "PC_LIVE_UPCOMING", "PC_DOUBT_BUDDY_POSITION"},
        {"test", 38, "TOP_SCORERS_ENABLED", "PRETEST_USER_DATA_COLLECTION_TEST_SERIES"},
        {"filter_key", 23, "PAID_COURSES_FILTER_ONE_KEY", "FOLDER_COURSES_FILTER_FOLDER_EIGHT_KEY"},
        {"study_material", 19, "EBOOKS_IN_STUDY_MATERIAL_NAME", "GRID_LAYOUT_IN_EXTERNAL_BOOKS"},
        {"current_affairs", 18, "VIDEOS_IN_CURRENT_AFFAIRS", "BYTES_IN_CURRENT_AFFAIRS_TITLE"},
    };
    std::set<std::string> allKeys;
    size_t total = 0;
    for (const Order& o : orders) {
        const Json& block = stored[o.block];
        // Stops the test on a wrong size before the end iterator is stepped back below, which an
        // empty block would not allow.
        ASSERT_EQ(block.size(), o.count) << o.block;
        EXPECT_EQ(block.begin().key(), o.first) << o.block;
        EXPECT_EQ((--block.end()).key(), o.last) << o.block;
        for (auto& [key, value] : block.items()) allKeys.insert(key);
        total += o.count;
    }
    EXPECT_EQ(total, 283u);
    // The set drops duplicates, so reaching the same 283 as the sum of the block sizes proves that
    // no key name occurs in two blocks.
    EXPECT_EQ(allKeys.size(), 283u);
    EXPECT_EQ(ConfigurationModel::blockKeyCount(), 283);
}

// The stored shape is stricter than the server's: a switch must be a real boolean and must be
// present. The number 1, which fromServerJson takes as on, throws here, and so does a missing
// switch, which the server form reads as off.
TEST(ConfigurationModel, StoredFormRequiresBooleanSwitchesAndObjectBlocks) {
    const Json good = ConfigurationModel::fromServerJson(fullServerForm()).toJson();
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    const Case cases[] = {
        {"switch as text", [](Json& s) { s["user_blocked"] = "0"; }},
        {"switch missing", [](Json& s) { s.erase("enable_refer_earn"); }},
        {"switch null", [](Json& s) { s["discount_enabled"] = nullptr; }},
        {"switch as number", [](Json& s) { s["discount_enabled"] = 1; }},
        {"block null", [](Json& s) { s["study_material"] = nullptr; }},
        {"block missing", [](Json& s) { s.erase("current_affairs"); }},
        {"value a number", [](Json& s) { s["filter_key"]["MAIN_TILE_FILTER_KEY"] = 3; }},
        {"mark as complete null", [](Json& s) { s["course"]["VIDEO_MARK_AS_COMPLETE"] = nullptr; }},
    };
    for (const Case& c : cases) {
        Json stored = good;
        c.change(stored);
        EXPECT_THROW(ConfigurationModel::fromJson(stored), JsonReadError) << c.name;
    }
    // Valid JSON that is not an object and text that cannot be parsed must both surface as
    // JsonReadError, so a caller has one exception type to catch.
    EXPECT_THROW(ConfigurationModel::fromRawJson("[1, 2]"), JsonReadError);
    EXPECT_THROW(ConfigurationModel::fromRawJson("{not json"), JsonReadError);
    // The server form is not the stored form: its switches are texts.
    EXPECT_THROW(ConfigurationModel::fromJson(fullServerForm()), JsonReadError);
}

// Gives a block the keys of another one. The folder block must come out equal to a default one,
// which would fail if it read a paid course key, because that member would then hold "1".
TEST(ConfigurationModel, BlockReadsOnlyItsOwnKeys) {
    const Json paidKeys = app::PaidCourseRemoteConfig().toJson();
    Json folder = Json::object();
    for (auto& [key, value] : paidKeys.items()) folder[key] = "1";
    EXPECT_EQ(app::FolderCourseRemoteConfig::fromJson(folder), app::FolderCourseRemoteConfig());

    const Json courseKeys = app::CourseRemoteConfig().toJson();
    Json course = Json::object();
    for (auto& [key, value] : courseKeys.items()) course[key] = "1";
    // The other course keys stay in place, so the error below can come from this missing key
    // alone.
    course.erase("VIDEO_MARK_AS_COMPLETE");
    EXPECT_THROW(app::CourseRemoteConfig::fromJson(course), JsonReadError);
    course["VIDEO_MARK_AS_COMPLETE"] = "0";
    EXPECT_EQ(app::CourseRemoteConfig::fromJson(course).VIDEO_MARK_AS_COMPLETE, "0");
}
