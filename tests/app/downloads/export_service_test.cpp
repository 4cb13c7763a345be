/*
 * Checks how a document is exported to a place the user picks: the suggested name, the choice of
 * byte source, the errors, and the outcome reported to a caller that opens the export through a
 * route. The fixture serves one file from a local server and plays the user in the save dialog.
 * Exports are coroutines, so a test starts one, answers the dialog while the task is pending, and
 * only then awaits the result. The server's request log shows whether an export touched the
 * network.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include <gtest/gtest.h>

#include "app/flavors/flavor_config.h"
#include "app/helpers/export_service.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/downloads_routes.h"
#include "tests/support/test_helpers.h"
#include "tests/app/support/served_files.h"

namespace app {
namespace {

using testing_support::waitUntil;

// A file that can't be opened reads as empty, so comparing the result with non-empty text also
// fails when the file was never written.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportNamesTest, SuggestedNamesExtensionsAndTypeGroups) {
    // The colon and the slash each turn into one space. The colon already had a space after it,
    // which is why two spaces follow "Maths".
    EXPECT_EQ(ExportService::suggestedName(u"Maths: Part 1/2"_qs, u".pdf"_qs), u"Maths  Part 1 2.pdf"_qs);
    struct Case {
        DownloadContentType type;
        std::optional<QString> url;
        QString extension, group;
    };
    // Fixed types need no URL, while others takes its extension from the URL's path. The dot
    // inside the query is there on purpose: cutting at the last dot of the whole URL would give
    // ".b" instead of ".docx".
    const Case cases[] = {
        {DownloadContentType::pdf, std::nullopt, u".pdf"_qs, u"PDF (*.pdf)"_qs},
        {DownloadContentType::video, std::nullopt, u".mp4"_qs, u"MP4 (*.mp4)"_qs},
        {DownloadContentType::others, u"https://cdn.example/docs/report.docx?sig=a.b"_qs, u".docx"_qs,
         u"DOCX (*.docx)"_qs},
    };
    for (const Case& c : cases) {
        const QString extension = ExportService::getFileExtension(c.type, c.url);
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(ExportService::typeGroup(extension), c.group);
    }
}

// A save dialog the test fills in or dismisses, and a sandbox serving one file.
class ExportServiceTest : public ::testing::Test, protected testing_support::ServedFiles {
protected:
    // The referer goes into the shared FlavorConfig instance, and the first export test expects to
    // find it in the request the server receives.
    void SetUp() override {
        ASSERT_TRUE(write(u"files/notes.pdf"_qs, "served bytes"));
        start();
        FlavorConfig::instance().defaultPlayerReferer = u"https://institute.example/"_qs;
        host.show();
    }

    // Searched afresh on every call by object name among the host's descendants, so it gives null
    // until an export has opened its dialog.
    QFileDialog* dialog() const {
        return host.findChild<QFileDialog*>(QString::fromLatin1(ExportService::kDialogName));
    }
    // Waits for the save dialog and answers it: a path saves there, none dismisses it.
    void answer(const std::optional<QString>& path) {
        // An ASSERT can only be used in a function returning void, and it leaves just this helper.
        // That is why the waiting lives here and not in run(), which returns a string.
        ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->isVisible(); }));
        if (!path) {
            dialog()->reject();
            return;
        }
        // Typed, as the student would: the name field holds the suggested name until then.
        auto* name = dialog()->findChild<QLineEdit*>(u"fileNameEdit"_qs);
        ASSERT_NE(name, nullptr);
        name->setText(*path);
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so through the base pointer it still reaches the file dialog's override.
        static_cast<QDialog*>(dialog())->accept();  // the file dialog's own check runs too
    }
    // The order matters: the export has to be started before there is a dialog to answer, and
    // answered before the await, since the task can't finish while the dialog is open.
    QString run(ExportService::Request request, const std::optional<QString>& path) {
        QCoro::Task<QString> running = ExportService::exportToDevice(std::move(request), &host);
        answer(path);
        return testing_support::await(std::move(running));
    }

    // Parent handed to every export, and the root under which dialog() searches.
    QWidget host;
    // Receives the saved files and is deleted with its contents when the fixture goes, so no test
    // sees another's output.
    QTemporaryDir target;
};

TEST_F(ExportServiceTest, TheDialogSuggestsTheNameAndTheFileComesFromTheFirstSourceThatServes) {
    // A cached file that is gone falls back to the URL, fetched with the referer.
    ExportService::Request request{u"Maths: Part 1/2"_qs, DownloadContentType::pdf, url("files/notes.pdf"),
                                   target.filePath(u"gone.pdf"_qs), std::nullopt};
    // Started by hand and not through run(), because the dialog's filter, mode and suggested name
    // have to be read while it is still unanswered.
    QCoro::Task<QString> running = ExportService::exportToDevice(request, &host);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->nameFilters(), QStringList{u"PDF (*.pdf)"_qs});
    EXPECT_EQ(dialog()->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog()->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text(), u"Maths  Part 1 2.pdf"_qs);
    EXPECT_TRUE(server.requests().empty()) << "nothing is fetched before a place is chosen";
    const QString saved = target.filePath(u"Maths  Part 1 2.pdf"_qs);
    answer(saved);
    EXPECT_EQ(testing_support::await(std::move(running)), saved);
    EXPECT_EQ(readAll(saved), "served bytes");
    // This single request is the baseline. The count is checked again at the end, after two more
    // exports whose request still carries the URL.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().back().header("Referer"), "https://institute.example/");

    // A cached file that is there is used as it is; bytes in memory come before the URL.
    QFile cached(target.filePath(u"cached.pdf"_qs));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    cached.write("cached bytes");
    cached.close();
    request.cachedFilePath = cached.fileName();
    EXPECT_EQ(readAll(run(request, target.filePath(u"one.pdf"_qs))), "cached bytes");
    // The cached path has to go first, as it would otherwise supply the bytes. What remains is a
    // choice between memory and URL.
    request.cachedFilePath.reset();
    request.fileAsBytes = QByteArray("memory bytes");
    EXPECT_EQ(readAll(run(request, target.filePath(u"two.pdf"_qs))), "memory bytes");
    // Still one request in total, so neither the cached nor the in-memory export asked the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ExportServiceTest, FailuresSayWhyAndWriteNothing) {
    // asksForPlace tells whether the failure comes after the dialog. Where it is false nothing may
    // be answered, since answer() would wait for a dialog that doesn't come.
    struct Case {
        const char* what;
        ExportService::Request request;
        bool asksForPlace;
        std::string message;
    };
    const Case cases[] = {
        {"others without a URL",
         {u"Doc"_qs, DownloadContentType::others, std::nullopt, std::nullopt, std::nullopt},
         false,
         "ExportService: URL required for DownloadContentType.others"},
        {"a missing file on the server",
         {u"Doc"_qs, DownloadContentType::pdf, url("files/missing.pdf"), {}, {}},
         true,
         "ExportService: failed to download file. Status: 404"},
        {"no source at all",
         {u"Doc"_qs, DownloadContentType::pdf, std::nullopt, std::nullopt, std::nullopt},
         true,
         "ExportService: no byte source provided (cachedFilePath, fileAsBytes, or url)"},
    };
    for (const Case& c : cases) {
        const QString path = target.filePath(u"failed.pdf"_qs);
        // Started outside the try block even for the case that fails at once: the task keeps the
        // exception and hands it over when awaited.
        QCoro::Task<QString> running = ExportService::exportToDevice(c.request, &host);
        if (c.asksForPlace) answer(path);
        EXPECT_FALSE(!c.asksForPlace && dialog()) << c.what << ": the dialog never opened";
        try {
            testing_support::await(std::move(running));
            // Reached only if the export returns normally, which would otherwise let the case pass
            // without any check of the message.
            ADD_FAILURE() << c.what << " exported";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
        // The same path serves all three cases, and none may leave a file there, not even an empty
        // or partial one.
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
}

TEST_F(ExportServiceTest, ADismissedDialogFetchesNothingAndSaysItWasCancelled) {
    const ExportService::Request request{
        u"Notes"_qs, DownloadContentType::pdf, url("files/notes.pdf"), {}, {}};
    QCoro::Task<QString> running = ExportService::exportToDevice(request, &host);
    answer(std::nullopt);
    // Dismissal arrives as an exception of its own type, which lets a caller tell a cancelled
    // export from a failed one.
    EXPECT_THROW(testing_support::await(std::move(running)), UserCancelledExportException);
    EXPECT_STREQ(UserCancelledExportException().what(),
                 "UserCancelledExportException: user dismissed the Save-As dialog");
    EXPECT_TRUE(server.requests().empty());
    // Looks at the whole folder and not at one name, so a file saved under the suggested name
    // would be noticed too.
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

// The course documents' export opener: the dialog, then one outcome for each way it ends.
TEST_F(ExportServiceTest, TheDocumentExportOpenerReportsSavedCancelledAndFailedOnce) {
    // The callbacks run after the opener lambda has returned. They refer to this vector, which
    // lives as long as the test, and not to the lambda's own parameter.
    std::vector<ContentExportOutcome> outcomes;
    auto open = [&](const QString& link) {
        app::navigate(&host, app::ExportToDeviceRoute{.title = u"Notes"_qs,
                                                      .contentType = DownloadContentType::others,
                                                      .url = link,
                                                      .onFinished = [&](ContentExportOutcome outcome) {
                                                          outcomes.push_back(outcome);
                                                      }});
    };
    open(url("files/notes.pdf"));
    const QString saved = target.filePath(u"notes.pdf"_qs);
    answer(saved);
    // The route gives back no task to await, so the growing count of outcomes is the sign that an
    // export has ended. Each step waits for its own outcome before the next export starts, which
    // keeps the order fixed.
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(readAll(saved), "served bytes");

    open(url("files/notes.pdf"));
    answer(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2; }));

    open({});  // a document without its link fails before any dialog
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 3; }));
    // Comparing the whole list checks the order as well as the values: an export that reported
    // twice would add an extra entry.
    EXPECT_EQ(outcomes,
              (std::vector<ContentExportOutcome>{ContentExportOutcome::saved, ContentExportOutcome::cancelled,
                                                 ContentExportOutcome::failed}));
}

}  // namespace
}  // namespace app
