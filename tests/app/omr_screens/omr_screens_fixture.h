/*
 * Builds sample OMR records and PDFs and gives tests the means to drive the screens: open or
 * resume a paper, press its buttons, let time pass and read back what was sent or stored. Server
 * answers are set up first; then a screen is pushed and works through the blocs handed out in
 * SetUp. The countdown reads a clock that tick() moves, so a test decides how many seconds it
 * loses. The helpers that act on a screen run the event loop afterwards, so that results can be
 * checked straight away.
 */
#pragma once

#include <QAbstractButton>
#include <QToolButton>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/models/test_pdf_data.h"
#include "app/screens/omr/omr_controls.h"
#include "app/screens/omr/omr_countdown_text.h"
#include "app/screens/omr/omr_question_paper_screen.h"
#include "app/screens/omr/omr_submit_sheet.h"
#include "app/screens/omr/omr_test_details_screen.h"
#include "app/screens/omr/omr_test_options_builder.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/test_run/test_run_fixture.h"

// The OMR screens on the loopback sandbox: both OMR state machines at the root (the countdown on a
// hand-moved clock), a shown navigator, and a question paper PDF drawn for the test.
namespace app::omr_screens_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// A small real PDF: one page per `pages`, each with a heading and numbered lines.
inline QByteArray drawnPdf(const QString& heading, int pages = 1) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the fixed coordinates below fit the
    // page: the tenth line is drawn at y = 110 + 9 * 48 = 542.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The writer already stands on its first page; a call at page 0 would leave a blank one in
        // front.
        if (page > 0) writer.newPage();
        painter.setFont(QFont(u"Sans"_qs, 20, QFont::Bold));
        painter.drawText(40, 60, heading);
        painter.setFont(QFont(u"Sans"_qs, 12));
        for (int line = 0; line < 10; ++line)
            painter.drawText(
                40, 110 + line * 48,
                u"Q%1. Which of the options below is right? (A) (B) (C) (D)"_qs.arg(page * 10 + line + 1));
    }
    // Ending the painter completes the document. Read before that, the buffer would hold an
    // unfinished PDF.
    painter.end();
    return buffer.data();
}

// The catalogue record of an OMR test as the server sends it.
inline Json omrCatalogue(const std::string& questions = "3", const std::optional<std::string>& options = {}) {
    Json test = {{"id", "o7"},
                 {"title", "OMR Mock"},
                 {"test_series_id", "s3"},
                 {"time", "30"},
                 {"questions", questions},
                 {"marks", "12"},
                 {"save_flag", "0"},
                 {"pdf_url", "https://cdn.invalid/o7.pdf"},
                 {"positive_marks", "4"},
                 {"negative_marks", "0.25"}};
    // Without `options` the key is left out altogether, which is not the same as sending it empty.
    if (options) test["option_count"] = *options;
    return test;
}

// Goes through the JSON and TestPDFData instead of filling the model by hand, so the record gets
// the same conversions as one read from a server answer.
inline std::shared_ptr<TestOmrModel> omrRecord(const std::string& questions = "3",
                                               const std::optional<std::string>& options = {}) {
    return std::make_shared<TestOmrModel>(
        TestOmrModel::fromPdfData(TestPDFData::fromJson(omrCatalogue(questions, options))));
}

// Reads LocalRepo at each call, so it shows what was saved and not what a screen holds in memory.
// An unknown id gives nullopt.
inline std::optional<TestOmrModel> storedOmr(const std::string& id = "o7") {
    const auto stored = LocalRepo::getTestOmrModelById(id);
    return stored ? std::optional<TestOmrModel>(TestOmrModel::fromMap(*stored)) : std::nullopt;
}

inline QStringList letters(const OMRTestOptionsBuilder* options) {
    QStringList out;
    if (options)
        for (const auto* bubble : options->bubbles()) out << bubble->text();
    return out;
}

// A bubble without the property adds an empty string, so positions still match the bubbles; a null
// builder gives an empty list.
inline QStringList fills(const OMRTestOptionsBuilder* options) {
    QStringList out;
    if (options)
        for (const auto* bubble : options->bubbles()) out << bubble->property("fill").toString();
    return out;
}

class OmrScreensTest : public test_run_test::TestRunTest {
protected:
    void SetUp() override {
        TestRunTest::SetUp();
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
        providers.provideValue<OmrTestTimerBloc>(timer);
        providers.provideValue<OmrTestBloc>(omr);
    }
    void TearDown() override {
        // The screens go before their state machines' fixture does.
        (void)nav.replaceAll(new QLabel(u"after"_qs), u"After"_qs);
        // Lets deletions that wait for the event loop happen while both blocs are still alive.
        testing_support::spin(10ms);
        TestRunTest::TearDown();
    }

    // Pushes the screen over the page that stands for the instructions and lets it settle.
    OmrQuestionPaperScreen* open(OmrQuestionPaperScreen::Params params) {
        auto* screen = new OmrQuestionPaperScreen(std::move(params));
        (void)nav.push(screen, u"OmrQuestionPaperScreen"_qs);
        testing_support::spin(20ms);
        return screen;
    }
    OmrQuestionPaperScreen* resume(const std::shared_ptr<TestOmrModel>& record) {
        OmrQuestionPaperScreen::Params params;
        params.isResume = true;
        params.omrTestHistory = record;
        OmrQuestionPaperScreen* screen = open(std::move(params));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a timeout the screen is returned all the same.
        EXPECT_TRUE(testing_support::waitUntil([&] { return screen->controls()->options() != nullptr; }, 5s));
        EXPECT_TRUE(testing_support::waitUntil([&] { return timer->isTiming(); }, 5s));
        return screen;
    }
    // Seconds of the countdown, one by one.
    void tick(int seconds = 1) {
        // Polls after each second instead of jumping once, so tick(2) shows the timer two steps of
        // 1000 ms. The real wait is only a few milliseconds.
        for (int i = 0; i < seconds; ++i) {
            clock.now += 1000ms;
            timer->poll();
            testing_support::spin(2ms);
        }
        testing_support::spin(10ms);
    }
    // Clicks and lets the state machines answer.
    static void press(QAbstractButton* button) {
        // A null button fails the test but leaves only press(); the caller carries on with its
        // next line.
        ASSERT_NE(button, nullptr);
        button->click();
        testing_support::spin(15ms);
    }
    // Serves the three steps of a submission: a POST that hands out an upload address, the PUT to
    // that address and the closing call. The upload comes back to the sandbox because its address
    // is built from baseUrl(), which must end in a slash. `endStatus` is both the HTTP status and
    // the status in the body, so one argument makes the last step succeed or fail.
    void serveOmrSubmission(int endStatus) {
        const Json address = {{"presignedUrl", server.baseUrl() + "store/answer"},
                              {"actualUrl", "https://cdn.example/o7.json"}};
        server.addRoute("POST", "*",
                        SandboxResponse::json({{"status", 200}, {"data", address}, {"msg", "ok"}}));
        server.addRoute("PUT", "store/answer", SandboxResponse::text("", "text/plain"));
        server.addRoute("POST", "test_omr/end_test_attemptv4",
                        SandboxResponse::json({{"status", endStatus}, {"message", "done"}}, endStatus));
    }
    std::optional<Json> sentBody(const std::string& path) {
        const auto found = requestsTo(path);
        // With several requests to the same path the last one counts.
        if (found.empty()) return std::nullopt;
        return Json::parse(found.back().body);
    }
    // Gives null while the route or the button is missing, so it can be polled in waitUntil.
    QAbstractButton* dialogButton(const QString& name) {
        return nav.topRoute() ? nav.topRoute()->findChild<QAbstractButton*>(name) : nullptr;
    }

    // The order of these members matters: the timer is built on the clock and the OMR bloc on the
    // timer, and they are destroyed in reverse.
    test_run_test::HandClock clock;
    std::shared_ptr<OmrTestTimerBloc> timer = std::make_shared<OmrTestTimerBloc>(clock.clock());
    std::shared_ptr<OmrTestBloc> omr = std::make_shared<OmrTestBloc>(network, *timer);
};

}  // namespace app::omr_screens_test
