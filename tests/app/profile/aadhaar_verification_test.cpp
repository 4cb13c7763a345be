/*
 * Takes the Aadhaar screen through picking a picture, uploading it and recording it in the
 * profile, with the sandbox server playing both the storage and the profile service. Each test
 * installs its own picker, taps a tile and then reads the messages in the order shown. On a
 * cancel, a failed upload or a refusal the screen has to stay usable; on success it gives way to
 * the route it was handed as `next`.
 */
#include <QDir>
#include <QImage>
#include <QPushButton>

#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/profile_routes.h"
#include "app/ui/upload_media_pop_up.h"
#include "tests/app/profile/profile_screens_fixture.h"
#include "tools/sandbox/sandbox_response.h"

using namespace app;
using namespace std::chrono_literals;
using testing_support::spin;
using testing_support::waitUntil;

namespace profile_test {
namespace {

class AadhaarVerificationTest : public ProfileScreensTest {
public:
    // The base class goes first because it provides `dir`. The picture is a real PNG on disk, so
    // the upload has actual bytes to send.
    void SetUp() override {
        ProfileScreensTest::SetUp();
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        m_picture = QDir(dir.path()).filePath(u"card.png"_qs);
        ASSERT_TRUE(picture.save(m_picture));
    }

    AadhaarVerification* openScreen() {
        // A page nobody makes opens as the page that says so, under its name.
        const AnyRoute next = routeOf({u"CoursePage"_qs, {{u"id"_qs, u"31"_qs}}});
        // The screen is made from its route, as navigation would do it; the cast gives null if the
        // route is registered to another widget.
        auto* screen = qobject_cast<AadhaarVerification*>(
            screenFor(AadhaarVerificationRoute{.title = u"Aadhaar Verification"_qs, .next = next}));
        EXPECT_NE(screen, nullptr);
        if (screen) push(screen);
        return screen;
    }
    // The picker hands out the test's picture, or nothing (a cancel).
    void pickerGives(std::optional<QString> file) {
        // The picker is set for the class as a whole, not for one pop-up. It captures the path by
        // value because it is called after this function has returned.
        UploadMediaPopUp::setPicker([file](ImageSource, QWidget*) { return file; });
    }
    // The wait dialog has to go first, as it would otherwise be on top of the screen; only then
    // does the top route tell whether the screen stayed.
    void expectStaysForAnotherTry(AadhaarVerification* screen) {
        EXPECT_TRUE(waitForNoWaitDialog());
        EXPECT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
        EXPECT_EQ(nav->topRoute(), screen);
    }

    QString m_picture;
};

TEST_F(AadhaarVerificationTest, NoPictureLeavesTheScreenAsItWas) {
    AadhaarVerification* screen = openScreen();
    pickerGives(std::nullopt);
    click(screen->galleryTile());
    EXPECT_EQ(takeMessage(), QString::fromLatin1(AadhaarVerification::kNoImage));
    expectStaysForAnotherTry(screen);

    // Without a camera the failure says so; it is not taken for a cancel.
    UploadMediaPopUp::setPicker({});
    click(screen->cameraTile());
    EXPECT_EQ(takeMessage(), u"An error occurred: "_qs + QString::fromLatin1(UploadMediaPopUp::kNoCamera));
    expectStaysForAnotherTry(screen);
    // Covers both attempts above: neither a cancel nor a missing camera may reach the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AadhaarVerificationTest, AFailedUploadTellsBothMessagesAndStays) {
    // Only the upload itself is refused here, so the failure comes before any profile update could
    // be sent.
    server.addRoute("PUT", "bucket/upload", sandbox::SandboxResponse::text("denied", "text/plain", 403));
    AadhaarVerification* screen = openScreen();
    pickerGives(m_picture);
    click(screen->galleryTile());
    // Messages are taken in order: the general one from the failed upload, then the screen's own
    // with its prefix.
    EXPECT_EQ(takeMessage(10s), u"Encountered unexpected error. "_qs);
    EXPECT_TRUE(takeMessage().startsWith(QString::fromLatin1(AadhaarVerification::kErrorPrefix)));
    expectStaysForAnotherTry(screen);
    EXPECT_TRUE(sent("post/update_profilev3").empty());
}

TEST_F(AadhaarVerificationTest, ARefusedDocumentIsToldAndTheScreenStays) {
    // The upload succeeds and the refusal comes with the profile update. The user is shown the
    // text in `data`, not the one in `message`.
    answer("POST", "post/update_profilev3",
           signin_test::Json{{"status", 403}, {"message", "no"}, {"data", "Image unreadable"}});
    AadhaarVerification* screen = openScreen();
    pickerGives(m_picture);
    click(screen->galleryTile());
    EXPECT_EQ(takeMessage(10s), u"Image unreadable"_qs);
    expectStaysForAnotherTry(screen);
}

TEST_F(AadhaarVerificationTest, TheNextScreenOpensOnlyOnceTheDocumentIsOnRecord) {
    sandbox::SandboxResponse slow =
        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", ""}});
    // The delay opens a gap between the arrival of the request and its answer, in which the checks
    // below can see the screen still waiting.
    slow.delay = 600ms;
    server.addRoute("POST", "post/update_profilev3", slow);
    AadhaarVerification* screen = openScreen();
    pickerGives(m_picture);
    click(screen->galleryTile());

    ASSERT_TRUE(waitUntil([&] { return !sent("post/update_profilev3").empty(); }));
    // The server has not answered yet: the screen waits under its wait dialog.
    EXPECT_TRUE(anyWaitDialog());
    EXPECT_TRUE(nav->routeNames().contains(u"AadhaarVerification"_qs));

    // The course page takes the place of the Aadhaar screen, so going back does not lead to the
    // upload again.
    EXPECT_TRUE(waitForRoutes({u"below"_qs, u"CoursePage"_qs}));
    EXPECT_EQ(takeMessage(10s), QString::fromLatin1(AadhaarVerification::kUpdated));
    const auto puts = sent("bucket/upload");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_GT(puts[0].body.size(), 0u);
    const auto update = sent("post/update_profilev3");
    ASSERT_EQ(update.size(), 1u);
    // Only the end of the address is compared, which leaves out the server's own part of it.
    EXPECT_TRUE(update[0].param("aadhar_image_url").value_or("").ends_with("files/bucket/document.png"));
    // One picture per tap.
    std::size_t addressRequests = 0;
    // Each comparison adds 1 or 0, so the sum is the number of upload addresses asked for.
    for (const auto& request : server.requests())
        addressRequests += request.path.ends_with("/post/generateTencentPresignedUrl");
    EXPECT_EQ(addressRequests, 1u);
    // The stored profile (fetched, as none was stored) gets the document, so the course's gate
    // lets it through next time.
    EXPECT_TRUE(waitUntil([] {
        const auto stored = LocalRepo::getStoredUserProfileData();
        return stored && stored->aadharImage && stored->aadharImage->ends_with("files/bucket/document.png");
    }));
}

}  // namespace
}  // namespace profile_test
