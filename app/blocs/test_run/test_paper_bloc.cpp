/*
 * Fetches or generates the questions of a test, builds its paper and emits a new paper for each
 * change to it. A fetched test waits for its question rows, any translation requested and its
 * section list; each handler stores its part and calls buildWhenReady(), which builds when nothing
 * is outstanding. A generated test first yields rows and sections, and a second event makes the
 * paper from them. Starting either kind raises m_generation, so late replies of an earlier test
 * are dropped. Answer events replace m_paper for as long as the attempt has not ended.
 */
#include "app/blocs/test_run/test_paper_bloc.h"

#include <algorithm>
#include <random>

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_maker_generate_questions_response.h"
#include "app/models/test_paper/test_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

// Static, so the rows outlive a single bloc and are shared between instances; starting a test
// clears them through resetStatics().
TestPaperBloc::Rows TestPaperBloc::globalQuestionsList;
TestPaperBloc::Rows TestPaperBloc::globalQuestionsListTranslated;
// Negative means no seed has been drawn, and buildWhenReady() then passes none.
std::int64_t TestPaperBloc::seedForShuffling = -1;

void TestPaperBloc::resetStatics() {
    globalQuestionsList.clear();
    globalQuestionsListTranslated.clear();
    seedForShuffling = -1;
}

namespace {

// A missing key and a JSON null both give an empty text, so callers need no check of their own.
std::string testText(const nlohmann::ordered_json& test, std::string_view key) {
    const nlohmann::ordered_json* value = json::member(test, key);
    return value && !value->is_null() ? json::textForm(*value) : std::string();
}

// The paper of a test record before its sections are added.
TestAnswerPaper paperOfTest(const nlohmann::ordered_json& test) {
    TestAnswerPaper paper;
    paper.completed = false;
    paper.currentSectionPosition = -1;
    paper.examTheme = testText(test, "exam_theme");
    const nlohmann::ordered_json* freeFlag = json::member(test, "free_flag");
    // Kept as the raw JSON value rather than as text; a missing flag becomes JSON null.
    paper.freeFlag = freeFlag ? *freeFlag : nlohmann::ordered_json(nullptr);
    paper.id = testText(test, "id");
    paper.marks = testText(test, "marks");
    paper.questions = testText(test, "questions");
    paper.testSeriesId = testText(test, "test_series_id");
    paper.time = testText(test, "time");
    paper.timeRemaining = TestHelper::getTotalTestTime(paper.time);
    paper.title = testText(test, "title");
    return paper;
}

std::string optionText(const Option& option) {
    return option.option.is_null() ? std::string() : json::textForm(option.option);
}

}  // namespace

TestPaperBloc::TestPaperBloc(NetworkHelper& network) : Bloc(TestPaperInitial{}), m_network(network) {
    on<UpdateQuestionDetailsEvent>(
        [this](const UpdateQuestionDetailsEvent& event, Emit emit) { return updateQuestion(event, emit); });
    on<UpdateTranslationQuestionDetailsEvent>(
        [this](const UpdateTranslationQuestionDetailsEvent& event, Emit emit) {
            return updateTranslationQuestion(event, emit);
        });
    on<GetJsonModelEvent>(
        [this](const GetJsonModelEvent& event, Emit emit) { return getJsonModel(event, emit); });
    on<GenerateTestMakerQuestionsEvent>([this](const GenerateTestMakerQuestionsEvent& event, Emit emit) {
        return generateTestMakerQuestions(event, emit);
    });
    on<GetTestMakerJsonModelEvent>(
        [this](const GetTestMakerJsonModelEvent& event, Emit emit) { getTestMakerJsonModel(event, emit); });
    on<UpdateOptionEvent>([this](const UpdateOptionEvent& event, Emit emit) {
        // Answers that arrive before a paper exists or after the attempt has ended are dropped
        // without a new state.
        if (!m_paper || attemptEnded()) return;
        auto change = [&event](const QuestionDetails& question) { return applyOption(question, event); };
        emitChanged(withQuestion(*m_paper, event.questionNumber, change), false, emit);
    });
    on<UpdateQuestionStateEvent>([this](const UpdateQuestionStateEvent& event, Emit emit) {
        if (!m_paper || attemptEnded()) return;
        // Marking for review keeps the answer, whatever state the sender asked for.
        auto mark = [](const QuestionDetails& question) {
            return question.copyWith(std::nullopt, std::nullopt, std::int64_t{3});
        };
        emitChanged(withQuestion(*m_paper, event.questionNumber, mark), false, emit);
    });
    on<UpdateTimeConsumedEvent>([this](const UpdateTimeConsumedEvent& event, Emit emit) {
        if (!m_paper || attemptEnded()) return;
        auto timed = [&event](const QuestionDetails& question) {
            return question.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     event.seconds);
        };
        // The flag marks a change of time only, so a receiver can tell it from a change of answer.
        emitChanged(withQuestion(*m_paper, event.questionNumber, timed), true, emit);
    });
    on<UpdateTotalTimeRemainingEvent>([this](const UpdateTotalTimeRemainingEvent& event, Emit emit) {
        if (!m_paper || attemptEnded()) return;
        emitChanged(m_paper->copyWith(std::nullopt, event.timeRemaining), false, emit);
    });
    on<UpdateTestsubmissionEvent>([](const UpdateTestsubmissionEvent& event, Emit emit) {
        emit(TestPaperSubmission{event.submitted});
    });
    on<AttemptEndedEvent>([](const AttemptEndedEvent&, Emit emit) { emit(TestPaperSubmission{true, true}); });
}

// Lets one caller at a time submit: the first gets true, and a second, such as a time-out during a
// manual submission, gets false until releaseSubmission() is called.
bool TestPaperBloc::claimSubmission() {
    if (m_attemptEnd != AttemptEnd::open) return false;
    m_attemptEnd = AttemptEnd::submitting;
    return true;
}

void TestPaperBloc::releaseSubmission() {
    // Does nothing once the attempt has ended, so a late release cannot reopen it; building a new
    // paper does that.
    if (m_attemptEnd == AttemptEnd::submitting) m_attemptEnd = AttemptEnd::open;
}

void TestPaperBloc::endAttempt() {
    // Keeps a repeated call from queueing a second AttemptEndedEvent for the same attempt.
    if (m_attemptEnd == AttemptEnd::ended) return;
    m_attemptEnd = AttemptEnd::ended;
    add(AttemptEndedEvent{});
}

// Stores a fresh shared paper instead of editing the old one, so states emitted earlier keep the
// content they had.
void TestPaperBloc::emitChanged(TestAnswerPaper paper, bool timeOnly, Emit& emit) {
    m_paper = std::make_shared<const TestAnswerPaper>(std::move(paper));
    emit(TestPaperLoaded{m_paper, timeOnly});
}

QCoro::Task<> TestPaperBloc::updateQuestion(UpdateQuestionDetailsEvent event, Emit emit) {
    // A new test: nothing of the previous one may reach its paper.
    const std::uint64_t generation = ++m_generation;
    resetStatics();
    m_pendingBuild.reset();
    // Makes a section list that arrives before the question rows wait in m_pendingBuild.
    m_paperPending = true;
    // The build waits for a translation only once the translation event has set this flag, so that
    // event has to come after this one and before the other parts are complete.
    m_translationPending = false;
    m_testPass = event.testPass;
    try {
        Rows rows = co_await m_network.getQuestionPaper(event.link);
        // A newer test may have started during the wait: if this one took generation 4 and the
        // counter is now 5, its rows must not replace the newer ones.
        if (generation != m_generation) co_return;
        globalQuestionsList = std::move(rows);
        m_paperPending = false;
        emit(TestQuestionsLoaded{std::make_shared<const Rows>(globalQuestionsList)});
        buildWhenReady();
    } catch (...) {
        if (generation != m_generation) co_return;
        m_paperPending = false;
        // Without this, a translation reply arriving later would find nothing pending and build a
        // paper from an empty question list.
        m_pendingBuild.reset();
        emit(TestPaperErrorState{NetworkFailure::currentSentence()});
    }
}

QCoro::Task<> TestPaperBloc::updateTranslationQuestion(UpdateTranslationQuestionDetailsEvent event, Emit) {
    // Read but not raised, because a translation belongs to the test that is already running.
    const std::uint64_t generation = m_generation;
    m_translationPending = true;
    Rows rows;
    // An empty link skips the request but still reaches the end of the method, which clears the
    // flag and lets the build go on.
    if (!event.link.isEmpty()) {
        try {
            rows = co_await m_network.getQuestionPaper(event.link);
        } catch (...) {
            // A test whose translation cannot be fetched runs without one.
            platform::reportError(QStringLiteral("TestPaperBloc translation"),
                                  platform::currentExceptionText());
            rows.clear();
        }
    }
    if (generation != m_generation) co_return;
    globalQuestionsListTranslated = std::move(rows);
    // Cleared before the call below, which would otherwise return at once.
    m_translationPending = false;
    buildWhenReady();
}

QCoro::Task<> TestPaperBloc::getJsonModel(GetJsonModelEvent event, Emit emit) {
    emit(TestPaperLoading{});
    const std::uint64_t generation = m_generation;
    if (testText(event.test, "shuffle_questions") == "1") {
        std::random_device device;
        // Draws a seed from 0 to 9999, both included, before the wait, so it is ready whichever
        // reply completes the build.
        seedForShuffling = std::uniform_int_distribution<std::int64_t>(0, 9999)(device);
    }
    try {
        NetworkHelper::Params query{{"test_title_id", testText(event.test, "id")}};
        // m_testPass comes from UpdateQuestionDetailsEvent, so that event must be handled first.
        // The local copy of the helper stays alive in the coroutine frame during the request.
        NetworkHelper network = m_testPass ? m_network.on(ApiBase::testPass) : m_network;
        std::vector<SectionDetails> sections = co_await network.getTestSectionList(std::move(query));
        if (generation != m_generation) co_return;
        // The emitter is stored with the data because the handler that finishes the build may be a
        // different one.
        m_pendingBuild = PendingBuild{std::move(event.test), std::move(sections), emit};
        buildWhenReady();
    } catch (...) {
        if (generation != m_generation) co_return;
        emit(TestPaperErrorState{NetworkFailure::currentSentence()});
    }
}

void TestPaperBloc::buildWhenReady() {
    // Each arriving part calls this. If the sections come first, then the translation, then the
    // questions, the first two calls return here and the third builds.
    if (!m_pendingBuild || m_paperPending || m_translationPending) return;
    // Taken out and reset before building, so a later call cannot build the same paper twice.
    PendingBuild build = std::move(*m_pendingBuild);
    m_pendingBuild.reset();
    TestAnswerPaper paper = paperOfTest(build.test);
    // Judged by row count alone: 50 questions with 50 translated rows have a translation, 50 with
    // none do not.
    paper.hasTranslation = globalQuestionsList.size() == globalQuestionsListTranslated.size();
    const bool shuffle = testText(build.test, "shuffle_questions") == "1";
    std::optional<std::uint32_t> seed;
    if (seedForShuffling >= 0) seed = static_cast<std::uint32_t>(seedForShuffling);
    m_sections = TestHelper::getTestAnswerSectionsList(globalQuestionsList, build.sections, shuffle, seed,
                                                       globalQuestionsListTranslated);
    paper.testSections = m_sections;
    // A new paper starts a new attempt, whatever became of the previous one.
    m_attemptEnd = AttemptEnd::open;
    emitChanged(std::move(paper), false, build.emit);
}

QCoro::Task<> TestPaperBloc::generateTestMakerQuestions(GenerateTestMakerQuestionsEvent event, Emit emit) {
    // A new test: rows of the previous one must not survive a reply that lacks its own.
    const std::uint64_t generation = ++m_generation;
    resetStatics();
    m_pendingBuild.reset();
    // The generated reply carries its own questions and has no translation, so nothing is left to
    // wait for.
    m_paperPending = false;
    m_translationPending = false;
    m_testPass = false;
    try {
        const TestMakerGenerateQuestionsResponse reply =
            co_await m_network.generateTestMakerQuestions(std::move(event.body));
        if (generation != m_generation) co_return;
        // A refusal can arrive as an ordinary reply; its message is then shown as the error text.
        if (reply.status != 200 || reply.data.is_null()) {
            emit(TestPaperErrorState{QString::fromStdString(reply.message)});
            co_return;
        }
        const nlohmann::ordered_json& data = json::requireObjectValue(reply.data, "generated test");
        Rows rows;
        for (const auto& row : json::requireArray(data, "questions"))
            rows.push_back(TestQuestionPaperResponse::fromJson(row));
        TestAnswerPaper::Sections sections = testMakerSections(json::requireArray(data, "sections"), rows);
        double totalMarks = 0.0;
        // Marks that cannot be read count as 0, so 2, 1.5 and an unreadable text add up to 3.5.
        for (const auto& row : rows) totalMarks += number_text::readDecimal(row.positiveMarks).value_or(0.0);
        // Set only after everything has been parsed, so a malformed reply leaves the shared rows
        // cleared rather than half filled.
        globalQuestionsList = std::move(rows);
        // Copied here because `sections` is moved into the state just below.
        m_sections = sections;
        emit(TestMakerQuestionsGenerated{std::make_shared<const Rows>(globalQuestionsList),
                                         std::move(sections), reply.message, totalMarks});
    } catch (...) {
        if (generation != m_generation) co_return;
        emit(TestPaperErrorState{u"Failed to generate questions: "_qs + platform::currentExceptionText()});
    }
}

TestAnswerPaper::Sections TestPaperBloc::testMakerSections(const nlohmann::ordered_json& list,
                                                           const Rows& rows) {
    auto textOrEmpty = [](const nlohmann::ordered_json& object, std::string_view key) {
        return json::optText(object, key).value_or(std::string());
    };
    // Unlike the helper above, a missing or null value becomes "0" and a value of another type is
    // turned into text.
    auto textFormOrZero = [](const nlohmann::ordered_json& object, std::string_view key) {
        const nlohmann::ordered_json* value = json::member(object, key);
        return value && !value->is_null() ? json::textForm(*value) : std::string("0");
    };
    TestAnswerPaper::Sections sections;
    // Runs on across sections: with three rows in the first and two in the second, they get 1 to 3
    // and 4 to 5.
    std::int64_t number = 1;
    for (const auto& element : list) {
        json::requireObjectValue(element, "test maker section");
        TestAnswerSection section;
        const nlohmann::ordered_json* id = json::member(element, "section_id");
        section.sectionId = id && !id->is_null() ? json::textForm(*id) : std::string();
        section.sectionTitle = textOrEmpty(element, "section_title");
        section.sectionImageLink = textOrEmpty(element, "section_image_link");
        section.partTitle = textOrEmpty(element, "part_title");
        section.isOptional = textFormOrZero(element, "is_optional");
        section.cutoffScore = textFormOrZero(element, "cutoff_score");
        section.maxQuestion = json::optInteger(element, "max_question").value_or(-1);
        section.sectionCompleted = false;
        for (const auto& row : rows) {
            // Rows are matched by section id and keep the order of the reply. The number grows
            // only for a match, so a skipped row leaves no gap.
            if (row.sectionId != section.sectionId) continue;
            section.questions.push_back(
                std::make_shared<const QuestionDetails>(TestHelper::convertToQuestionDetails(row, number++)));
        }
        // A section without matching rows is kept, with an empty question list.
        sections.push_back(std::make_shared<const TestAnswerSection>(std::move(section)));
    }
    return sections;
}

// Builds at once, without requests: the sections come with the event, normally those emitted by
// the generation step, and the event's marks replace those of the test record.
void TestPaperBloc::getTestMakerJsonModel(const GetTestMakerJsonModelEvent& event, Emit emit) {
    emit(TestPaperLoading{});
    TestAnswerPaper paper = paperOfTest(event.test);
    paper.marks = event.marks;
    paper.hasTranslation = false;
    paper.testSections = event.sections;
    m_sections = event.sections;
    m_attemptEnd = AttemptEnd::open;
    emitChanged(std::move(paper), false, emit);
}

// Copies only what changes: the question, its section and the lists of pointers. The other
// questions and sections stay shared with the old paper, which is not modified.
TestAnswerPaper TestPaperBloc::withQuestion(
    const TestAnswerPaper& paper, std::int64_t number,
    const std::function<QuestionDetails(const QuestionDetails&)>& change) {
    TestAnswerPaper::Sections sections = paper.testSections;
    for (auto& section : sections) {
        auto questions = section->questions;
        auto it = std::find_if(questions.begin(), questions.end(),
                               [number](const auto& question) { return question->questionNumber == number; });
        if (it == questions.end()) continue;
        *it = std::make_shared<const QuestionDetails>(change(**it));
        section = std::make_shared<const TestAnswerSection>(section->copyWith(std::move(questions)));
        return paper.copyWith(std::move(sections));
    }
    // No question has this number, so the paper comes back unchanged; the handlers still emit it.
    return paper;
}

// Works in two passes. The first handles typed answers, replacing or clearing the one held before;
// the second sets the selection of each option and is skipped when an answer was typed. Event
// state 1 means that the answer is cleared.
QuestionDetails TestPaperBloc::applyOption(const QuestionDetails& question, const UpdateOptionEvent& event) {
    const auto& typed = event.typedOption;
    QuestionDetails::Options options = question.options;
    const bool typedAnswerQuestion = question.isSubjectiveQuestion();
    if (typedAnswerQuestion && (typed || event.state == 1)) {
        // Removes the earlier typed answer first, so repeated typing does not pile up options.
        std::erase_if(options, [](const auto& option) { return option->isTypedAnswer; });
        if (typed && !options.empty()) {
            // The front option serves as the expected answer. If it is "12" and "12" is accepted,
            // it stores the typed text and becomes selected; if "15" is judged wrong, the front is
            // deselected and "15" is appended as a separate option.
            Option first = *options.front();
            const std::string typedText = optionText(*typed);
            if (TestHelper::isCorrectSubjectiveAnswer(optionText(first), typedText)) {
                first.optionval = typedText;
                first.selected = true;
            } else {
                first.selected = false;
                options.push_back(std::make_shared<const Option>(*typed));
            }
            options.front() = std::make_shared<const Option>(std::move(first));
        } else if (!typed) {
            for (auto& option : options) option = std::make_shared<const Option>(option->copyWith(false));
        }
    }
    QuestionDetails changed = question.copyWith(options);
    // For a typed answer the selection made above must stand; this pass would overwrite it by
    // comparing option numbers.
    if (!(typed && changed.isSubjectiveQuestion())) {
        QuestionDetails::Options copies;
        copies.reserve(options.size());
        for (const auto& option : options) {
            bool selected = false;
            if (event.state == 1) {
                selected = false;
            } else if (option->optionNumber == event.optionNumber) {
                // The option named by the event takes the event's value. With option 1 selected
                // and 3 tapped, a question of type "2" ends with both, as the next branch keeps
                // the others, while the remaining types end with 3 alone.
                selected = event.selected;
            } else if (question.questionType == "2") {
                selected = option->selected;
            }
            copies.push_back(std::make_shared<const Option>(option->copyWith(selected)));
        }
        changed = question.copyWith(std::move(copies));
    }
    // Taking back one choice of a multiple-choice question leaves it answered while another stays.
    std::int64_t state = event.selected ? event.state : 1;
    // With 1 and 3 selected, taking back 3 leaves 1, so the state is 2; taking back 1 as well
    // gives state 1. An explicit clear skips this check.
    if (!event.selected && event.state != 1 && changed.isAnswered()) state = 2;
    return changed.copyWith(std::nullopt, std::nullopt, state);
}

}  // namespace app
