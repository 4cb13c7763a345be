/*
 * Follows an OMR attempt through its forms: a catalogue entry becomes a TestPDFData, that becomes
 * a TestOmrModel, and the model is written as a map that must read back as an equal record. The
 * first two tests stay in memory and cover keys, defaults, older data and unreadable input. The
 * last two go through LocalRepo, whose preference store is reached by static calls, so what one
 * step saves is what the next one reads.
 */
#include <gtest/gtest.h>
#include <string>

#include "app/models/json_read_error.h"
#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_omr/test_omr_solution_model.h"
#include "app/models/test_pdf_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A catalogue OMR test with only what an attempt needs.
Json omrCatalogue() {
    // Marks and option count are left out so that the defaults show, and "questions" is text that
    // initialize() later turns into a number.
    return {{"id", "o7"},
            {"title", "OMR Mock"},
            {"test_series_id", "s3"},
            {"time", "30"},
            {"questions", "3"},
            {"marks", "12"},
            {"save_flag", "0"},
            {"pdf_url", "https://cdn/o7.pdf"}};
}

TEST(OmrRecordsTest, AStoredAttemptReadsBackFieldByFieldWithAllItsKeysAndTheOlderAnswersKey) {
    Json stored = TestOmrModel::fromPdfData(TestPDFData::fromJson(omrCatalogue())).toMap();
    // The ordered JSON type keeps insertion order, so the count with the first and last key pins
    // the written layout.
    ASSERT_EQ(stored.size(), 35u);
    EXPECT_EQ(stored.begin().key(), "id");
    EXPECT_EQ(std::prev(stored.end()).key(), "all_question_compulsary");
    EXPECT_TRUE(stored["date_time"].is_null());
    EXPECT_EQ(stored["positiveMarks"].dump(), "1.0") << "marks are written as reals";

    const TestOmrModel empty = TestOmrModel::fromMap(stored);
    EXPECT_EQ(empty, TestOmrModel::fromJson(empty.toJson())) << "an empty list and absent dates read back";

    // Answers kept under the older key are read with the record.
    Json older = stored;
    // With the newer key gone, only the older one can supply the answers.
    older.erase("test_attempt");
    older["testAttempt"] =
        Json::array({{{"questionNo", "1"}, {"optionSelected", "B"}, {"timeConsumed", 4}, {"state", "2"}}});
    older["date_time"] = "2026-03-01T09:30:00.000";
    const TestOmrModel read = TestOmrModel::fromMap(older);
    ASSERT_EQ(read.testAttempt->size(), 1u);
    EXPECT_EQ(read.testAttempt->at(0).optionSelected, "B");
    // Writing moves the answers to the newer key and leaves the entry itself as it was.
    EXPECT_EQ(read.toMap()["test_attempt"], older["testAttempt"]);
    EXPECT_FALSE(read.toMap().contains("testAttempt"));
    EXPECT_EQ(read.toMap()["date_time"], "2026-03-01T09:30:00.000");

    Json unknownState = older;
    unknownState["testAttempt"][0]["state"] = "9";
    try {
        // A try block is used instead of EXPECT_THROW because the message must name the value that
        // was refused.
        TestOmrModel::fromMap(unknownState);
        ADD_FAILURE() << "a state outside the table reads";
    } catch (const JsonReadError& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown value: 9"), std::string::npos) << error.what();
    }
    // A new attempt holds an empty timeRemaining and reads back, so an empty text is accepted
    // while a missing key is an error.
    Json missingText = stored;
    missingText.erase("timeRemaining");
    EXPECT_THROW(TestOmrModel::fromMap(missingText), JsonReadError);
}

TEST(OmrRecordsTest, ANewAttemptTakesTheCatalogueDefaultsAndInitialisesOneEntryPerQuestion) {
    TestOmrModel record = TestOmrModel::fromPdfData(TestPDFData::fromJson(omrCatalogue()));
    EXPECT_EQ(record.positiveMarks, 1.0);
    EXPECT_EQ(record.negativeMarks, 0.0);
    EXPECT_EQ(record.optionCount, "4");
    // The default is the four-letter text "null", not an absent value.
    EXPECT_EQ(record.freeFlag, "null");
    EXPECT_EQ(record.completed, "0");
    EXPECT_EQ(record.timeRemaining, "");
    EXPECT_TRUE(record.testAttempt->empty());

    Json marked = omrCatalogue();
    // Marks may come as text or as a number: "2" reads as 2.0 and 0.25 stays 0.25.
    marked["positive_marks"] = "2";
    marked["negative_marks"] = 0.25;
    marked["option_count"] = "5";
    const TestOmrModel scored = TestOmrModel::fromPdfData(TestPDFData::fromJson(marked));
    EXPECT_EQ(scored.positiveMarks, 2.0);
    EXPECT_EQ(scored.negativeMarks, 0.25);
    EXPECT_EQ(scored.optionCount, "5");

    // "questions" is "3", so three entries appear; their numbers are texts counted from 1, while
    // at() counts from 0.
    record.initialize();
    ASSERT_EQ(record.testAttempt->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(record.testAttempt->at(i),
                  (TestOmrAttemptModel{std::to_string(i + 1), "", 0, TestOmrAttemptState::unattempted}));

    // A copy with the countdown's seconds shares the answers.
    const TestOmrModel tick = record.copyWith("754");
    // Index 2 is the third question. The second call replaces the first, time included: 9 and then
    // 12 leaves 12, not 21.
    record.attemptQuestion(2, "C", 9);
    record.attemptQuestion(2, "D", 12);
    EXPECT_EQ(tick.testAttempt->at(2).optionSelected, "D");
    EXPECT_EQ(tick.testAttempt->at(2).timeConsumed, 12);
    EXPECT_EQ(tick.timeRemaining, "754");
    EXPECT_EQ(record.timeRemaining, "");

    // An unreadable count passes fromPdfData and fails only when initialize() needs it; a missing
    // pdf_url already fails in fromPdfData.
    Json noCount = omrCatalogue();
    noCount["questions"] = "three";
    TestOmrModel broken = TestOmrModel::fromPdfData(TestPDFData::fromJson(noCount));
    EXPECT_THROW(broken.initialize(), JsonReadError);
    noCount.erase("pdf_url");
    EXPECT_THROW(TestOmrModel::fromPdfData(TestPDFData::fromJson(noCount)), JsonReadError);
}

TEST(OmrRecordsTest, UpdatingByIdLeavesOneEntryAtTheEndAndOtherWritersOfTheListAreSeen) {
    const Json a = {{"id", "a"}, {"n", 1}};
    // The id "o2" is saved twice on purpose: the update must leave one entry with n 3, placed
    // after "a".
    LocalRepo::saveTestOMRModelsList({{{"id", "o2"}, {"n", 1}}, a, {{"id", "o2"}, {"n", 2}}});
    LocalRepo::updateTestOmrModelById({{"id", "o2"}, {"n", 3}});
    EXPECT_EQ(Json(LocalRepo::getTestOMRModelsList()),
              Json::parse(R"([{"id":"a","n":1},{"id":"o2","n":3}])"));
    // What is stored is what a fresh read of the store gives: each attempt under its own key.
    const auto text = LocalRepo::sharedPreferences().getString(u"OMR_TEST_RECORD-o2"_qs);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral(R"({"id":"o2","n":3})"));

    // A write that bypasses the accessors (an earlier build's whole list, a clear) is read afresh.
    LocalRepo::sharedPreferences().setStringList(QString::fromUtf8(LocalRepoKeys::omrTestData),
                                                 {QStringLiteral(R"({"id":"z"})")});
    EXPECT_EQ(LocalRepo::getTestOmrModelById("z"), Json({{"id", "z"}}));
    // The list written directly replaces the earlier attempts and is not merged with them.
    EXPECT_FALSE(LocalRepo::getTestOmrModelById("a"));
    LocalRepo::sharedPreferences().clear();
    EXPECT_TRUE(LocalRepo::getTestOMRModelsList().empty());
}

TEST(OmrRecordsTest, AnAnswerKeyWithoutDataReadsBackWithoutAList) {
    // An absent list is kept apart from an empty one, and storing the answer key must not turn the
    // first into the second.
    const TestOmrSolutionModel none = TestOmrSolutionModel::fromJson(Json::object());
    EXPECT_FALSE(none.data);
    LocalRepo::setOmrTestSolution(none.toJson(), "o7");
    EXPECT_EQ(TestOmrSolutionModel::fromJson(*LocalRepo::getOmrTestSolution("o7")), none);
}

}  // namespace
}  // namespace app
