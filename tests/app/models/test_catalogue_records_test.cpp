/*
 * Checks the catalogue records for tests, PDF tests, test passes, quiz series and quizzes, each
 * read from JSON and mostly written back. Complete fixtures are parsed anew for each case and
 * changed in one key, so a failure points to that key. The records differ in strictness: a test
 * drops an unreadable date but insists on its attempt flags, a pass refuses any mistyped member
 * tried here, and a quiz converts numbers and texts but needs a textual id. Replies are read
 * through the same records, so a refused entry fails its whole list.
 */
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/models/json_read_error.h"
#include "app/models/quiz_series_data.h"
#include "app/models/quiz_titles_response.h"
#include "app/models/test_pass_response.h"
#include "app/models/test_title_response_model.h"
#include "tests/app/support/reader_cases.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// A test as the series' test list sends it: every key in the server's order.
constexpr const char* kTest = R"({"id":"t7","title":"Mock 1","test_series_id":"s3","free_flag":"0",
    "time":"30+40","questions":"50","test_solutions_video":"","show_solutions_video":"0","marks":"200",
    "partial_marking":"1","partial_scoring_scheme":{"2":"1"},"is_completed":false,"is_test_attempted":true,
    "pdf_url":"","save_flag":"1","show_result":"1","result_date_time":"2026-03-02 10:00:00","show_rank":"1",
    "show_solutions":"1","show_pause":"0","attempt_enabled":"1","max_test_attempt":"3","attempt_mandatory":"0",
    "date_time":"2026-03-01 09:30:00","upcoming_date_time":null,"enddatetime":"2026-03-01T12:00:00.250Z",
    "shuffle_questions":"0","show_sectionselector":"0","minimumsection":null,"maximumsection":null,
    "password":"c2VjcmV0","telegram_link":"","telegram_rank":null,"telegram_score":null,"cutoff_score":"40",
    "enable_calculator":"0","enable_questionpaper":"1","exam_theme":"ssc","language":"en","ui_type":"1",
    "show_total_students":"1","show_percentile":"0","show_solutions_image":"0","test_solutions_image":"",
    "show_solutions_pdf":"0","test_solutions_pdf":"","test_questions_url":"https://docs/q.json",
    "test_questions_url_2":"","test_subject_id":"-1","thumbnail":"","test_solutions_pdf2":"","is_paid":0,
    "remaining_attempt":2,"from_test_maker":false,"test_solutions_link":"","all_question_compulsary":"0"})";

// The base text is parsed on each call, so cases cannot affect one another. A discarded value asks
// for the key to be removed, which leaves nullptr free to mean a real JSON null.
Json withMember(const char* base, const char* key, Json value) {
    Json object = Json::parse(base);
    if (value.is_discarded())
        object.erase(key);
    else
        object[key] = std::move(value);
    return object;
}
// Discarded is a state that no JSON text can express as a member's value, so it cannot be confused
// with a value a case wants to send.
const Json kAbsent = Json(Json::value_t::discarded);

TEST(TestCatalogueRecordsTest, ATestWritesItsKeysInOrderAndReadsBackWithItsTimesKinds) {
    const Json fixture = Json::parse(kTest);
    const TestTitleData test = TestTitleData::fromJson(fixture);
    const Json written = test.toJson();

    // This has to be an ASSERT: the loop below is bounded by the fixture and advances key
    // alongside it, so a shorter output would push key past its end.
    ASSERT_EQ(written.size(), 56u);
    auto key = written.begin();
    for (auto sent = fixture.begin(); sent != fixture.end(); ++sent, ++key) EXPECT_EQ(key.key(), sent.key());
    // Values stay as sent; only the four date-times are written in one form.
    EXPECT_EQ(written["is_paid"], 0);
    // The number stays a number here; only text() further down turns it into "2".
    EXPECT_EQ(written["remaining_attempt"], 2);
    EXPECT_EQ(written["partial_scoring_scheme"], Json::parse(R"({"2":"1"})"));
    // A moment sent without a zone is written with a T and milliseconds but no suffix, so
    // "2026-03-01 09:30:00" becomes "2026-03-01T09:30:00.000". The end was sent with a Z and keeps
    // it, and that suffix is what lets the next read tell UTC from local time.
    EXPECT_EQ(written["date_time"], "2026-03-01T09:30:00.000");
    EXPECT_EQ(written["enddatetime"], "2026-03-01T12:00:00.250Z");
    EXPECT_EQ(written["result_date_time"], "2026-03-02T10:00:00.000");
    EXPECT_TRUE(written["upcoming_date_time"].is_null());

    // Reading the written form proves that the normalised dates are accepted as input too, and
    // that equality holds after the change of notation.
    const TestTitleData back = TestTitleData::fromJson(written);
    EXPECT_EQ(back, test);
    ASSERT_TRUE(back.dateTime && back.enddatetime);
    // Losing the kind would shift the moment on a device outside UTC, even though the digits
    // looked the same.
    EXPECT_EQ(back.dateTime->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back.enddatetime->timeSpec(), Qt::UTC);
    EXPECT_EQ(TestTitleData::text(back.time), "30+40");
    EXPECT_EQ(TestTitleData::text(back.remainingAttempt), "2");
}

// Missing and null both mean false, and the written form always states the flag as a boolean, so a
// record that came without it gains the key.
TEST(TestCatalogueRecordsTest, ATestWithoutTheMakerFlagIsNotTheMakersAndSaysSoWhenWritten) {
    const TestTitleData test = TestTitleData::fromJson(withMember(kTest, "from_test_maker", kAbsent));
    EXPECT_FALSE(test.fromTestMaker);
    EXPECT_EQ(test.toJson()["from_test_maker"], false);
    EXPECT_FALSE(TestTitleData::fromJson(withMember(kTest, "from_test_maker", nullptr)).fromTestMaker);
    EXPECT_TRUE(TestTitleData::fromJson(withMember(kTest, "from_test_maker", true)).fromTestMaker);
}

TEST(TestCatalogueRecordsTest, ATestFailsOnlyOnItsAttemptFlagsAndAnUnreadableMomentIsAbsent) {
    // Both checks also require the other moment to be present, so a bad date must not take its
    // neighbour with it.
    const auto noStart = [](const TestTitleData& t) { return !t.dateTime && t.enddatetime; };
    const auto noEnd = [](const TestTitleData& t) { return t.dateTime && !t.enddatetime; };
    // The boolean marks the cases whose read must fail; a check, where given, looks at the record
    // that was read. Dates fail softly in every form tried: 30 February at 25:61 and 31 April have
    // the right shape but do not exist, and 1767225600 is not taken as a count of seconds. The two
    // attempt flags must be real booleans, so null and "1" are refused, and the maker flag may be
    // missing but not be text.
    testing_support::expectReaderCases<TestTitleData>({
        {"the test as sent", Json::parse(kTest), false,
         [](const TestTitleData& t) { return t.dateTime && t.enddatetime && t.resultDateTime; }},
        {"no start", withMember(kTest, "date_time", kAbsent), false, noStart},
        {"an empty start", withMember(kTest, "date_time", ""), false, noStart},
        {"an impossible start", withMember(kTest, "date_time", "2026-02-30 25:61:00"), false, noStart},
        {"a start that is no date", withMember(kTest, "date_time", "soon"), false, noStart},
        {"a start as a number", withMember(kTest, "date_time", 1767225600), false, noStart},
        {"a null end", withMember(kTest, "enddatetime", nullptr), false, noEnd},
        {"a result time that is no date", withMember(kTest, "result_date_time", "tomorrow"), false,
         [](const TestTitleData& t) { return !t.resultDateTime && t.dateTime; }},
        {"an upcoming time of 31 April", withMember(kTest, "upcoming_date_time", "2026-04-31 10:00:00"),
         false, [](const TestTitleData& t) { return !t.upcomingDateTime; }},
        {"no title", withMember(kTest, "title", kAbsent), false,
         [](const TestTitleData& t) { return TestTitleData::text(t.title).empty(); }},
        {"no completion flag", withMember(kTest, "is_completed", kAbsent), true},
        {"a null completion flag", withMember(kTest, "is_completed", nullptr), true},
        {"an attempt flag as text", withMember(kTest, "is_test_attempted", "1"), true},
        {"a maker flag as text", withMember(kTest, "from_test_maker", "true"), true},
    });
}

TEST(TestCatalogueRecordsTest, ASeriesReplyReadsEveryTestAroundABadDateAndFailsOnlyOnWhatItCannotDoWithout) {
    // The three tests are, by index, a good one, one with an impossible start and one with an
    // empty end; the expectations below rely on that order.
    const Json reply{{"status", 200},
                     {"test_titles",
                      Json::array({Json::parse(kTest), withMember(kTest, "date_time", "2026-02-30 25:61:00"),
                                   withMember(kTest, "enddatetime", "")})},
                     {"test_pdf", Json::array()},
                     {"test_subjective", Json::array()},
                     {"message", "ok"}};
    const TestTitleResponseModel read = TestTitleResponseModel::fromJson(reply);
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(read.testTitles.size(), 3u);
    EXPECT_TRUE(read.testTitles[0].dateTime);
    EXPECT_FALSE(read.testTitles[1].dateTime);
    EXPECT_FALSE(read.testTitles[2].enddatetime);
    EXPECT_TRUE(read.testTitles[2].dateTime);

    // Follows the same rule as withMember, with a discarded value removing the key, but starts
    // from the reply built above.
    const auto replyWith = [&](const char* key, Json value) {
        Json copy = reply;
        if (value.is_discarded())
            copy.erase(key);
        else
            copy[key] = std::move(value);
        return copy;
    };
    using Reply = TestTitleResponseModel;
    // The PDF and subjective lists may be null or left out and then read as empty, and so may the
    // message. The status must be a number and test_titles a list. Refusal travels upwards: a
    // single test whose is_completed is 0 instead of false, or one QNA that is no list, fails the
    // entire reply.
    testing_support::expectReaderCases<Reply>({
        {"no PDF tests (null)", replyWith("test_pdf", nullptr), false,
         [](const Reply& r) { return r.testPdf.empty() && r.testTitles.size() == 3; }},
        {"no subjective tests (left out)", replyWith("test_subjective", kAbsent), false},
        {"no message", replyWith("message", kAbsent), false,
         [](const Reply& r) { return r.message.empty(); }},
        {"a PDF test finished as text, its time a number and its dates unreadable",
         replyWith("test_pdf",
                   Json::parse(R"([{"id":"p","is_completed":"1","time":30,"date_time":"2026-13-01 10:00:00",
                   "enddatetime":"never"}])")),
         false,
         [](const Reply& r) {
             // A PDF test is more lenient than an ordinary one: is_completed may be the text "1",
             // and a numeric time of 30 reads as "30". Month 13 and "never" leave the dates
             // absent. The size is compared first so that the index is valid.
             return r.testPdf.size() == 1 && r.testPdf[0].time == "30" && !r.testPdf[0].dateTime &&
                    !r.testPdf[0].enddatetime;
         }},
        {"a typed question numbered as a number",
         replyWith("test_subjective", Json::parse(R"([{"id":"q","QNA":[{"id":1,"question_text":"x"}]}])")),
         false, [](const Reply& r) { return r.testSubjective[0].qna[0].id == "1"; }},
        {"no status", replyWith("status", kAbsent), true},
        {"a status as text", replyWith("status", "200"), true},
        {"a list of tests that is no list", replyWith("test_titles", "none"), true},
        {"a test without its attempt flag",
         replyWith("test_titles", Json::array({withMember(kTest, "is_completed", 0)})), true},
        {"typed questions that are no list",
         replyWith("test_subjective", Json::parse(R"([{"id":"q","QNA":"x"}])")), true},
    });
}

TEST(TestCatalogueRecordsTest, APdfTestReadsItsAnswerModeAndWritesMissingDatesAndQuestionsAsEmpty) {
    // The answer mode is matched here in capitals, and a mode it does not know, such as "video",
    // falls back to pdf instead of failing.
    const TestPDFData capitals = TestPDFData::fromJson(Json::parse(R"({"id":"p1","response_type":"QNA"})"));
    EXPECT_EQ(capitals.responseType, SubjectiveTestResponseType::qna);
    EXPECT_EQ(TestPDFData::fromJson(Json::parse(R"({"response_type":"video"})")).responseType,
              SubjectiveTestResponseType::pdf);

    // Missing dates are written as empty text, unlike an ordinary test, which writes null. The
    // reader takes an empty text as no date, and that is why the record compares equal after the
    // round trip.
    const Json written = capitals.toJson();
    EXPECT_EQ(written["date_time"], "");
    EXPECT_EQ(written["enddatetime"], "");
    EXPECT_EQ(written["QNA"], Json::array());
    // What it wrote reads back, empty dates included.
    EXPECT_EQ(TestPDFData::fromJson(written), capitals);

    // The counterpart with both dates present: the written notation must give back the same
    // moments.
    const TestPDFData dated = TestPDFData::fromJson(Json::parse(
        R"({"date_time":"2026-03-01 09:00:00","enddatetime":"2026-03-01 10:00:00","is_completed":true})"));
    ASSERT_TRUE(dated.dateTime && dated.enddatetime);
    EXPECT_EQ(TestPDFData::fromJson(dated.toJson()), dated);
}

TEST(TestCatalogueRecordsTest, TheWrittenTestNeverCarriesThePasswordIntoALogLine) {
    const TestTitleData test = TestTitleData::fromJson(Json::parse(kTest));
    const std::string line = test.toString();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("TestTitleData( id: t7", 0), 0u) << line;
    EXPECT_EQ(line.find("c2VjcmV0"), std::string::npos) << line;
    // Even the key's name must stay out of the line, not just its value.
    EXPECT_EQ(line.find("password"), std::string::npos) << line;
    // The stored form keeps it: a reattempt's start checks ask for it again.
    EXPECT_EQ(test.toJson()["password"], "c2VjcmV0");
}

TEST(TestCatalogueRecordsTest, CopyWithChangesOnlyTheGivenMembers) {
    const TestTitleData test = TestTitleData::fromJson(Json::parse(kTest));
    // Members not named in the change set keep their values. The fixture has is_completed false
    // and an empty thumbnail, so both changes are visible, while isTestAttempted was already true
    // and must remain so.
    const TestTitleData copy = test.copyWith({.isCompleted = true, .thumbnail = Json("logo.png")});
    EXPECT_TRUE(copy.isCompleted);
    EXPECT_EQ(TestTitleData::text(copy.thumbnail), "logo.png");
    EXPECT_TRUE(copy.isTestAttempted);
    EXPECT_EQ(copy.testSeriesId, test.testSeriesId);
    // An empty change set must give an equal record, which would expose a member that copyWith
    // forgets to carry over.
    EXPECT_EQ(test.copyWith({}), test);
}

// A pass as the subscription list sends it, with the keys the home and store read.
Json testPass() {
    // Eight keys are set here; the record writes many more, so the tests also see what it does
    // with members that never came.
    Json pass = Json::object();
    pass["id"] = "11";
    pass["exam_name"] = "Banking";
    pass["price"] = "499";
    pass["start_date"] = "2026-01-01";
    pass["expiryDate"] = "2026-12-31 23:59:59";
    pass["is_paid"] = 1;
    // The braces stand for the list's content, the object and its pair, giving [{"id":2}]. One
    // level fewer would build a different value.
    pass["upsell_items"] = Json::array({{{"id", 2}}});
    pass["total_testseries"] = 4;
    return pass;
}

TEST(TestCatalogueRecordsTest, ATestPassIsStrictlyTypedAndWritesItsDaysAlone) {
    const TestPassData pass = TestPassData::fromJson(testPass());
    const Json written = pass.toJson();
    // The full set of 78 keys is written whatever came in, and the first and last key pin down the
    // ends of the order.
    ASSERT_EQ(written.size(), 78u);
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ((--written.end()).key(), "exam_id");
    EXPECT_EQ(written["start_date"], "2026-01-01");
    // The day is all that is written: "2026-12-31 23:59:59" loses its time of day.
    EXPECT_EQ(written["expiryDate"], "2026-12-31");
    // A pass without an end date still writes (and reads back), the date as null.
    EXPECT_TRUE(written["end_date"].is_null());
    // Comparing the two written forms leaves out the 23:59:59, which does not survive the first
    // write.
    EXPECT_EQ(TestPassData::fromJson(written).toJson(), written);
    EXPECT_EQ(written["upsell_items"], Json::array({{{"id", 2}}}));
    // A list that never came is written as an empty list, not as null like the missing end date.
    EXPECT_EQ(written["pricing_plans"], Json::array());
    EXPECT_EQ(written["total_testseries"], 4);

    // Nothing is converted for a pass: price must be text and is_paid a number. The end date
    // "later" fails as well, whereas an ordinary test would simply read it as absent.
    const std::pair<const char*, Json> mistyped[] = {
        {"price", 499}, {"is_paid", "1"}, {"exam_id", 7}, {"end_date", "later"}};
    for (const auto& [key, value] : mistyped) {
        Json bad = testPass();
        bad[key] = value;
        // The bad pass is wrapped in a reply to show that a single refused entry fails the whole
        // list.
        const Json reply{{"status", 200}, {"data", Json::array({bad})}};
        EXPECT_THROW(TestPassResponse::fromJson(reply), JsonReadError) << key;
    }
    // A null list reads as empty and is written as [], so the difference between the two is lost
    // here.
    const TestPassResponse empty = TestPassResponse::fromJson(Json::parse(R"({"status":200,"data":null})"));
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(
        empty.toJson().dump(),
        R"({"message":null,"status":200,"data":[],"total":null,"ip":null,"edu_ip":null,"app_category":null})");
}

TEST(TestCatalogueRecordsTest, AQuizSeriesPageWritesItsListOnlyWhenOneCame) {
    const QuizSeriesResponseModel none =
        QuizSeriesResponseModel::fromJson(Json::parse(R"({"status":200,"data":null})"));
    // Here no list and an empty list are different states, so data is an optional that must be
    // checked before use. Without a list the data key is left out of the output altogether, while
    // msg, total and message are written as null.
    EXPECT_FALSE(none.data);
    EXPECT_EQ(none.toJson().dump(), R"({"status":200,"msg":null,"total":null,"message":null})");

    const QuizSeriesResponseModel page = QuizSeriesResponseModel::fromJson(Json::parse(
        R"({"status":200,"msg":"","data":[{"id":"q1","title":"Daily GK"}],"total":1,"message":"ok"})"));
    ASSERT_TRUE(page.data);
    ASSERT_EQ(page.data->size(), 1u);
    // The indexing refers into the temporary that toJson returns, so the element is copied into a
    // value; a reference would dangle after this statement.
    const Json series = page.toJson()["data"][0];
    // Only id and title came, yet the entry is written with its full set of keys.
    EXPECT_EQ(series.size(), 22u);
    EXPECT_EQ(series["title"], "Daily GK");
    EXPECT_EQ(QuizSeriesResponseModel::fromJson(page.toJson()), page);
}

// A quiz as the daily-quiz list sends it.
constexpr const char* kQuiz = R"({"id":"77","title":"Daily GK","exam":"SSC","time":"10","marks":"10",
    "datetime":"2026-06-01 08:00:00","datetimestart":"2026-06-01 09:00:00","datetimeend":"2026-06-01 21:00:00",
    "show_solutions":"1","show_explanation":"1","show_results":"1","show_rank":"1","checkattempt":"0",
    "allow_attempt":1,"totalquestion":5,"quiz_solutions_video":"","show_solutions_video":"0",
    "show_instant_solution":"1","shuffle_questions":"0","pdf_link":""})";

TEST(TestCatalogueRecordsTest, AQuizReadsWithoutItsWindowOrTextsAndFailsOnlyWithoutItsId) {
    // The moments are plain date-times, so a null, empty or impossible one shows as invalid and
    // not as an empty optional. Texts accept numbers, so an exam of 5 becomes "5", and counts
    // accept text, so " 2 " becomes 2 after its blanks are dropped. Words such as "many" give -1,
    // which keeps an unreadable allow_attempt apart from a real 0. The id gets no such help: 77 as
    // a number is refused like a missing id.
    testing_support::expectReaderCases<QuizTitlesData>({
        {"the quiz as sent", Json::parse(kQuiz), false,
         [](const QuizTitlesData& q) { return q.datetimeend.isValid() && q.allowAttempt == 1; }},
        {"a null end", withMember(kQuiz, "datetimeend", nullptr), false,
         [](const QuizTitlesData& q) { return !q.datetimeend.isValid() && q.datetimestart.isValid(); }},
        {"an impossible start", withMember(kQuiz, "datetimestart", "2026-02-30 25:61:00"), false,
         [](const QuizTitlesData& q) { return !q.datetimestart.isValid(); }},
        {"an empty moment", withMember(kQuiz, "datetime", ""), false,
         [](const QuizTitlesData& q) { return !q.datetime.isValid(); }},
        {"no title", withMember(kQuiz, "title", kAbsent), false,
         [](const QuizTitlesData& q) { return q.title.empty(); }},
        {"an exam as a number", withMember(kQuiz, "exam", 5), false,
         [](const QuizTitlesData& q) { return q.exam == "5"; }},
        {"a switch as a number", withMember(kQuiz, "show_solutions", 1), false,
         [](const QuizTitlesData& q) { return q.showSolutions == "1"; }},
        {"attempts as text with blanks", withMember(kQuiz, "allow_attempt", " 2 "), false,
         [](const QuizTitlesData& q) { return q.allowAttempt == 2; }},
        {"attempts in words", withMember(kQuiz, "allow_attempt", "many"), false,
         [](const QuizTitlesData& q) { return q.allowAttempt == -1; }},
        {"a question count as text", withMember(kQuiz, "totalquestion", "5"), false,
         [](const QuizTitlesData& q) { return q.totalquestion == 5; }},
        {"no id", withMember(kQuiz, "id", kAbsent), true},
        {"an id as a number", withMember(kQuiz, "id", 77), true},
    });
    const Json list = Json::array({Json::parse(kQuiz), withMember(kQuiz, "datetimeend", nullptr)});
    // Status and data are enough for a reply, and a quiz without an end stays in the list.
    EXPECT_EQ(QuizTitlesResponse::fromJson({{"status", 200}, {"data", list}}).data.size(), 2u)
        << "without its messages, one quiz without an end";
    // The list itself is required here, unlike the series page above, which reads a null list as
    // none.
    EXPECT_THROW(QuizTitlesResponse::fromJson({{"status", 200}, {"msg", "ok"}}), JsonReadError) << "no list";
}

}  // namespace
}  // namespace app
