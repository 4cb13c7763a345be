/*
 * Tests how the network helper fetches papers, solutions, answers, sections and quiz data, and how
 * a finished answer paper is scored, written to a temporary file and uploaded. Each test registers
 * canned answers on a local sandbox server, waits for the asynchronous call and then checks both
 * the parsed result and the requests the server recorded. Stored documents must be fetched without
 * the session token, while the section call must carry it. Routes have to be registered before the
 * call that needs them, and the last test loads the sandbox's own data in place of hand-made
 * answers.
 */
#include <QFile>
#include <QDirIterator>
#include <QDir>
#include <QFileInfo>
#include <set>
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/bad_request_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/api/test_answer_file.h"
#include "app/models/test_paper/quiz_questions_data.h"
#include "app/models/test_paper/quiz_rank_data.h"
#include "app/models/test_paper/section_details.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_paper_error.h"
#include "app/models/test_paper/test_question_paper_response.h"
#include "app/models/test_paper/test_question_solution.h"
#include "paper_fixture.h"

namespace app::api_test {
namespace {

using papers_test::Json;
using sandbox::SandboxResponse;
using testing_support::await;

// Points the process's temporary folder elsewhere while it lives.
class TemporaryFolderScope {
public:
    // The old state is captured in the member initialisers, which run before the body overwrites
    // the variable.
    explicit TemporaryFolderScope(const QString& path)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_old(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", path.toUtf8());
    }
    // A variable that was unset has to be removed again: putting back an empty value would leave
    // it set, which qEnvironmentVariableIsSet reports differently.
    ~TemporaryFolderScope() {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    // Needed beside the old value because qgetenv returns an empty array both for an unset
    // variable and for an empty one.
    bool m_had;
    QByteArray m_old;
};

// Gives each test a signed-in session and a helper bound to the sandbox client. The session
// matters even to the tests of stored documents: a missing Authorization header proves something
// only when there was a token to send.
class PapersApiTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        // The same user id is passed by hand as user_id in the rank queries below; the token is
        // what the section call must send back unchanged.
        env->userId = u"42"_qs;
    }
    // A document on the API's own host, so that the session's headers would reach it.
    QString document(const char* path, SandboxResponse answer) {
        server.addRoute("GET", path, std::move(answer));
        return url(path);
    }
    // Shadowed in the last test by a local TestHelper of the same name, which is why that test
    // writes this->helper for later calls.
    NetworkHelper helper{client};
};

TEST_F(PapersApiTest, StoreDocumentsAreFetchedAsSentWithoutTheSession) {
    const Json paper = Json::array({papers_test::rowJson("q1"), papers_test::rowJson("q2", "s2")});
    const Json answers = papers_test::answerPaper({}).toJson();
    // A braced list of string-keyed pairs becomes an object, so this is an array holding one
    // object with the keys question and answer.
    const Json key = Json::array({{{"question", "1"}, {"answer", "B"}}});
    // The store often answers as plain text; the documents are JSON all the same.
    const QString paperAt = document("files/paper.json", SandboxResponse::text(paper.dump(), "text/plain"));
    const QString solutionsAt = document("files/solutions.json", SandboxResponse::json(paper));
    // The same answers are served under two content types, and both must read back to equal JSON,
    // so parsing cannot depend on the declared type.
    const QString answersTextAt =
        document("files/answers.txt", SandboxResponse::text(answers.dump(), "text/plain"));
    const QString answersAt = document("files/answers.json", SandboxResponse::json(answers));
    const QString keyAt = document("files/key.json", SandboxResponse::json(key));

    const auto rows = await(helper.getQuestionPaper(paperAt));
    // ASSERT rather than EXPECT, since the next line indexes the second row and would read out of
    // bounds if fewer had arrived.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].sectionId, "s2");
    const auto solutions = await(helper.getTestSolutions(solutionsAt));
    ASSERT_EQ(solutions.size(), 2u);
    EXPECT_EQ(solutions[0].solutionText, "Because q1");
    EXPECT_EQ(await(helper.getTestAnswerUrl(answersTextAt)).toJson(), answers);
    EXPECT_EQ(await(helper.getTestAnswerUrl(answersAt)).toJson(), answers);
    EXPECT_EQ(await(helper.getOmrSolutionFromUrl(keyAt)), key);

    const auto sent = server.requests();
    // Five fetches, five requests: a retry or an extra lookup would show up here.
    ASSERT_EQ(sent.size(), 5u);
    for (const auto& request : sent) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.method, "GET");
        // These paths are on the API's own host, so the header is absent because the helper leaves
        // it out, not because the host differs.
        EXPECT_FALSE(request.header("Authorization"));
        EXPECT_TRUE(request.query.empty());
    }
}

TEST_F(PapersApiTest, AStoreAnswerOtherThanTwoHundredOrABadDocumentFails) {
    Json broken = Json::array({papers_test::rowJson("q1")});
    // Turns one field of an otherwise untouched row into a JSON number. The reader must reject the
    // whole paper rather than convert the value or skip the row.
    broken[0]["positive_marks"] = 4;
    const QString brokenAt = document("files/broken.json", SandboxResponse::json(broken));
    EXPECT_THROW(await(helper.getQuestionPaper(brokenAt)), JsonReadError);
    // Valid JSON, but an object where a list of solutions is expected.
    const QString objectAt = document("files/object.json", SandboxResponse::json({{"id", "1"}}));
    EXPECT_THROW(await(helper.getTestSolutions(objectAt)), JsonReadError);
    // 204 is a success code in HTTP, yet it is refused like the 202 below: the check is for 200
    // itself, not for the whole 2xx range.
    const QString emptyAt = document("files/empty.json", SandboxResponse::text("", "text/plain", 204));
    EXPECT_THROW(await(helper.getQuestionPaper(emptyAt)), BadRequestException);
    // The answer key's refusal carries the body.
    const QString keyAt = document("files/key204.json", SandboxResponse::json({{"why", "later"}}, 202));
    // EXPECT_THROW would not let the message be inspected, hence the explicit catch. FAIL covers
    // the case where nothing is thrown, and an exception of another type escapes the catch and
    // fails the test.
    try {
        await(helper.getOmrSolutionFromUrl(keyAt));
        FAIL() << "fetched";
    } catch (const BadRequestException& e) {
        EXPECT_TRUE(e.text().contains(u"later"_qs)) << e.text().toStdString();
    }
    // No route is registered for this path, and that failure surfaces as a different exception
    // type from the refused 2xx answers above.
    EXPECT_THROW(await(helper.getQuestionPaper(url("files/missing.json"))), FetchDataException);
}

TEST_F(PapersApiTest, SectionsAndQuizzesAreApiCallsWithTheSession) {
    server.addRoute("GET", "Test_Series/test_section",
                    SandboxResponse::json(Json::parse(R"({"status":200,"msg":"","data":[{"section_id":"s1",
        "section_image_link":"","section_title":"Maths","max_question":3,"cutoff_score":"10","is_optional":"0",
        "part_title":"A"}],"message":"ok"})")));
    const auto sections = await(helper.getTestSectionList({{"test_title_id", "t1"}}));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].maxQuestion, 3);
    auto sent = lastRequest();
    // Compared as an ordered list of pairs, so an added, repeated or missing parameter fails the
    // check.
    EXPECT_EQ(sent.query, (std::vector<std::pair<std::string, std::string>>{{"test_title_id", "t1"}}));
    EXPECT_EQ(sent.header("Authorization"), "session-token");

    // Every field is filled so that the comparison with toJson below notices any key that is
    // dropped or renamed between reading and writing.
    Json question = Json::object();
    for (const char* k : {"id",
                          "quiz_id",
                          "question",
                          "option_1",
                          "option_2",
                          "option_3",
                          "option_4",
                          "option_5",
                          "answer",
                          "solution_heading",
                          "solution_text",
                          "solution_image",
                          "solution_video",
                          "correct_score",
                          "negative_score",
                          "difficulty_level",
                          "question_image",
                          "option_image_1",
                          "option_image_2",
                          "option_image_3",
                          "option_image_4",
                          "option_image_5"})
        question[k] = "1";
    // The braces around question make data a list of one, which is the size expected below.
    server.addRoute(
        "GET", "get/quizquestion",
        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", {question}}, {"total", 1}}));
    const auto quiz = await(helper.getQuizQuestions({{"start", "-1"}, {"quizid", "5"}}));
    ASSERT_EQ(quiz.size(), 1u);
    EXPECT_EQ(quiz[0].toJson(), question);
    EXPECT_EQ(lastRequest().path, "/get/quizquestion");

    // Here message is a number, while the next answer sends text in the same field; both must be
    // accepted.
    server.addRoute(
        "GET", "get/get_quiz_rank",
        SandboxResponse::json(
            {{"status", 200}, {"message", 1}, {"data", {{"rank", 3}, {"total", 40}, {"full_scorers", 2}}}}));
    const QuizRankData rank =
        await(helper.getQuizRank({{"user_id", "42"}, {"quiz_id", "5"}, {"marks", "8"}, {"max_marks", "10"}}));
    EXPECT_EQ(rank.rank, 3);
    EXPECT_EQ(rank.total, 40);
    // A text message reads, and so does a rank sent as text; a rank that is no number fails.
    server.addRoute("GET", "get/get_quiz_rank",
                    SandboxResponse::json({{"status", 200},
                                           {"message", "ok"},
                                           {"data", {{"rank", " 3"}, {"total", 40}, {"full_scorers", 2}}}}));
    // The rank was sent as " 3", so the leading blank has to be tolerated when text is turned into
    // a number.
    EXPECT_EQ(await(helper.getQuizRank({{"quiz_id", "5"}})).rank, 3);
    // Registering the same method and path again must displace the earlier answer; otherwise this
    // call would still return 3 and nothing would be thrown.
    server.addRoute(
        "GET", "get/get_quiz_rank",
        SandboxResponse::json({{"status", 200},
                               {"message", 1},
                               {"data", {{"rank", "third"}, {"total", 40}, {"full_scorers", 2}}}}));
    EXPECT_THROW(await(helper.getQuizRank({{"quiz_id", "5"}})), JsonReadError);
}

TEST_F(PapersApiTest, TheAnswerFileGoesUpUnderTheTestsPathAndIsNotLeftBehind) {
    // The two addresses have different roles: the file is PUT to presignedUrl, here the sandbox
    // itself, while actualUrl is merely handed back to the caller and never contacted.
    const Json data = {{"presignedUrl", server.baseUrl() + "store/answer"},
                       {"actualUrl", "https://cdn.example/a.json"}};
    // The address request's path starts with "//", which no plain route names.
    server.addRoute("POST", "*", SandboxResponse::json({{"status", 200}, {"data", data}, {"msg", "ok"}}));
    server.addRoute("PUT", "store/answer", SandboxResponse::text("", "text/plain", 200));
    const TestAnswerPaper paper = papers_test::answerPaper(
        {papers_test::answerSection("s1", "Maths", {papers_test::question("q1", "2", {2}, "4", "1", 7)})});

    // The file is written to the temporary folder: here the test's own, not the machine's.
    const TemporaryFolderScope temporary(dir.path());
    const QString stored = await(
        TestAnswerFile::createAndUploadJsonFile(helper, nullptr, u"velmora_classes"_qs, paper, "0", {}, {}));
    EXPECT_EQ(stored, u"https://cdn.example/a.json"_qs);
    const auto sent = server.requests();
    // One POST to ask for the upload address, then one PUT with the file, in that order.
    ASSERT_EQ(sent.size(), 2u);
    // The path begins with the folder name passed to the call, and the same number names both the
    // last folder and the file.
    EXPECT_EQ(Json::parse(sent[0].body),
              Json({{"filePath", "velmora_classes/ts1/t1/1765000000123/1765000000123.json"}}));
    EXPECT_EQ(sent[1].method, "PUT");
    EXPECT_EQ(sent[1].header("Content-Type"), "application/json");
    const Json file = Json::parse(sent[1].body);
    EXPECT_EQ(file["version"], "2");
    // Option 2 is chosen, the answer is "2" and the question is worth "4", so the section scores
    // 4.0. The overview is computed during the upload, whereas the sections checked next are the
    // paper's own.
    EXPECT_EQ(file["test_sections_overview"][0]["score"], 4.0);
    EXPECT_EQ(file["test_sections"], paper.toJson()["test_sections"]);
    // Confirms that the override took effect; without it, the file could have been written
    // elsewhere and the next check would pass for the wrong reason.
    EXPECT_EQ(QDir::tempPath(), dir.path());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"1765000000123.json"_qs)));

    // A paper that cannot be scored sends nothing.
    server.clearRequests();
    // The marks are "x", which cannot be read as a number. With no request recorded afterwards,
    // scoring must come before the upload address is asked for.
    const TestAnswerPaper broken = papers_test::answerPaper(
        {papers_test::answerSection("s1", "Maths", {papers_test::question("q1", "2", {2}, "x")})});
    EXPECT_THROW(
        await(TestAnswerFile::createAndUploadJsonFile(helper, nullptr, u"a"_qs, broken, "0", {}, {})),
        TestPaperError);
    EXPECT_TRUE(server.requests().empty());
}

// The answer file holds the student's answers: it is never written where another local user can
// plant a link or read it. A link planted at the old predictable name is left alone.
TEST_F(PapersApiTest, TheAnswerFileIsPrivateWhileItIsUploaded) {
    const Json data = {{"presignedUrl", server.baseUrl() + "store/answer"},
                       {"actualUrl", "https://cdn.example/a.json"}};
    server.addRoute("POST", "*", SandboxResponse::json({{"status", 200}, {"data", data}, {"msg", "ok"}}));
    // What the disk looked like in the middle of the upload. It has to be recorded then, because
    // the folder is gone by the time the call returns.
    struct Seen {
        QStringList files;
        QFileDevice::Permissions file;
        QFileDevice::Permissions folder;
    };
    // Shared between the route handler and the test, so the record stays alive whichever of them
    // lets go first.
    auto seen = std::make_shared<Seen>();
    const QString root = dir.path();
    server.addRoute("PUT", "store/answer", [seen, root](const sandbox::RecordedRequest&) {
        // Searches subfolders too, and skips symbolic links so that the planted one, which also
        // ends in .json, is not counted as the answer file.
        QDirIterator it(root, {u"*.json"_qs}, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            seen->files << QDir(root).relativeFilePath(info.filePath());
            seen->file = info.permissions();
            seen->folder = QFileInfo(info.path()).permissions();
        }
        return SandboxResponse::text("", "text/plain", 200);
    });
    QFile victim(dir.filePath(u"victim.txt"_qs));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("mine");
    victim.close();
    // The link carries the file name the upload uses. Code that simply opened that name in the
    // temporary folder would write through it and overwrite victim.txt.
    ASSERT_TRUE(QFile::link(victim.fileName(), dir.filePath(u"1765000000123.json"_qs)));
    const TestAnswerPaper paper = papers_test::answerPaper(
        {papers_test::answerSection("s1", "Maths", {papers_test::question("q1", "2", {2})})});

    const TemporaryFolderScope temporary(dir.path());
    EXPECT_EQ(await(TestAnswerFile::createAndUploadJsonFile(helper, nullptr, u"velmora_classes"_qs, paper,
                                                            "0", {}, {})),
              u"https://cdn.example/a.json"_qs);
    ASSERT_EQ(seen->files.size(), 1) << seen->files.join(u", "_qs).toStdString();
    // The paths are relative to the temporary folder, so a slash means the file sits in a
    // subfolder and not directly beside the planted link.
    EXPECT_TRUE(seen->files[0].contains(u'/')) << "in a folder of its own";
    // Qt reports the owner's rights a second time as those of the current user, so mode 0600
    // appears as four flags. Testing for equality makes any group or other right a failure.
    EXPECT_EQ(seen->file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                              QFileDevice::WriteUser);
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    EXPECT_EQ(seen->folder & others, QFileDevice::Permissions()) << "only its owner can enter the folder";
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "mine") << "the planted link was not followed";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << "the private folder is gone after the upload";
    // Still a link, so the upload neither replaced it with a real file nor removed it during
    // clean-up.
    EXPECT_TRUE(QFileInfo(dir.filePath(u"1765000000123.json"_qs)).isSymLink());
}

// The sandbox's own test data: a paper with its translation and sections, answered and scored
// the way a test is, from fetch to answer file.
TEST_F(PapersApiTest, TheSandboxPaperBuildsAnswersAndScores) {
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    const auto rows = await(helper.getQuestionPaper(url("files/test_papers/paper_501.json")));
    const auto translated = await(helper.getQuestionPaper(url("files/test_papers/paper_501_hi.json")));
    const auto sections = await(helper.getTestSectionList({{"test_title_id", "501"}}));
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(sections.size(), 2u);

    TestAnswerPaper paper = papers_test::answerPaper({}, "8");
    paper.testSections = TestHelper::getTestAnswerSectionsList(rows, sections, false, {}, translated);
    ASSERT_EQ(paper.testSections[0]->questions.size(), 3u);
    // Numbering runs on across sections: the first holds questions 1 to 3, so the only one in the
    // second is number 4. Its translation is therefore row 3 of the translated paper, counting
    // from zero.
    EXPECT_EQ(paper.testSections[1]->questions[0]->questionNumber, 4);
    EXPECT_EQ(paper.testSections[1]->translation[0]->question, translated[3].question);
    EXPECT_TRUE(paper.testSections[0]->questions[2]->isSubjectiveQuestion());
    // 42 right, both primes right, the typed question left, the odd one out wrong.
    auto choose = [](const std::shared_ptr<const QuestionDetails>& q, std::set<int> numbers) {
        QuestionDetails::Options options;
        for (const auto& option : q->options)
            options.push_back(std::make_shared<const Option>(
                option->copyWith(numbers.contains(static_cast<int>(option->optionNumber)))));
        return std::make_shared<const QuestionDetails>(q->copyWith(options, std::nullopt, 2));
    };
    // These refer into the paper that is replaced just below. The right-hand side is built in full
    // before the assignment, but neither reference may be used after it.
    const auto& first = *paper.testSections[0];
    const auto& second = *paper.testSections[1];
    paper = paper.copyWith(TestAnswerPaper::Sections{
        std::make_shared<const TestAnswerSection>(first.copyWith(
            {choose(first.questions[0], {2}), choose(first.questions[1], {1, 3}), first.questions[2]})),
        std::make_shared<const TestAnswerSection>(second.copyWith({choose(second.questions[0], {1})}))});
    // Two right, one wrong and one left blank come to 3.5 in all.
    EXPECT_EQ(TestHelper::calculateScore(paper, "0"), 3.5);
    TestHelper helper;
    // Fills overview and sectionQuestions from the same paper, and its score must agree with the
    // one calculateScore returned.
    helper.prepareTestData("0", paper, rows, translated);
    EXPECT_EQ(helper.overview.score, 3.5);
    EXPECT_EQ(helper.overview.correct, 2);
    EXPECT_EQ(helper.overview.sectionOverviewEntityList[0].total, 6);
    // The wrong answer was given in the second section, so its translated question must be listed
    // there.
    EXPECT_EQ(helper.sectionQuestions[1].wrongTranslated.size(), 1u);

    // No routes were added in this test: the quiz and the rank come from the loaded sandbox data.
    const auto quiz = await(this->helper.getQuizQuestions({{"start", "-1"}, {"quizid", "5"}}));
    EXPECT_EQ(quiz.size(), 2u);
    EXPECT_EQ(await(this->helper.getQuizRank({{"user_id", "42"}, {"quiz_id", "5"}})).rank, 3);
}

}  // namespace
}  // namespace app::api_test
