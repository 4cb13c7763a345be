/*
 * Drives the running program through its community features and checks each result twice where it
 * can: on screen, and in what reached the local servers. Every test signs in as the fixture's
 * student and walks to its page by the texts and widgets shown there. stored() reads the realtime
 * database behind the comments, while asked() and server.requests() tell which forms were posted
 * and with what fields. ASSERT guards steps that later ones depend on, EXPECT the details, and
 * where() adds the route, its texts and the requests to a failure.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/screens/comments/common_comments_screen.h"
#include "app/screens/community/add_discusstion.h"
#include "app/screens/community/write_testimonial.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/ui/rating_bar.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// A lecture's comments and their replies, the student's doubts with a photo, the review form
// and the drawer's community pages.
class CommunityJourney : public Journey {};

TEST_F(CommunityJourney, ALecturesCommentsOpenInFullWithTheirRepliesAndTakeAReplyOfYourOwn) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapMyCourseTab(u"PO Prelims 2027"_qs, u"Content"_qs)) << where();
    ContentTile* lecture = contentTile(u"Orientation lecture"_qs);
    ASSERT_NE(lecture, nullptr) << where();
    clickWidget(lecture);
    ASSERT_TRUE(tap(u"720p"_qs, u"Select Quality"_qs, 20s)) << where();
    ASSERT_NE(waitForTop<RecordedVideoPlayer>(20s), nullptr) << where();
    // Below the player: the newest comments and "View all".
    ASSERT_TRUE(sees(u"Which formula gives successive percentage changes?"_qs, 20s)) << where();
    EXPECT_TRUE(sees(u"Comments"_qs)) << where();
    videoShot(u"01_lecture_comments"_qs);
    ASSERT_TRUE(tap(u"View all"_qs)) << where();
    // The new page has to be on top before its texts are looked for: sees() searches the top route
    // only, and this comment's text could otherwise be looked for on the player's page.
    ASSERT_TRUE(testing_support::waitUntil([&] { return top<CommonCommentsScreen>() != nullptr; }, 10s));
    ASSERT_TRUE(sees(u"Please share the worksheet link again."_qs)) << where();
    EXPECT_TRUE(sees(u"Comments"_qs)) << "the page's title " << where();
    shot(u"02_all_comments"_qs);

    // A comment's replies: its card's "Reply".
    ASSERT_TRUE(tap(u"Reply"_qs, u"Which formula gives successive percentage changes?"_qs)) << where();
    auto* replies = waitForTop<CommonCommentReplyWidget>();
    ASSERT_NE(replies, nullptr) << where();
    EXPECT_TRUE(sees(u"Replies"_qs)) << where();
    ASSERT_TRUE(sees(u"a + b + ab/100"_qs)) << where();
    EXPECT_TRUE(sees(u"Thanks, that worked for 20% then 10%."_qs)) << where();

    const QString text = u"So 20% then 10% is 32%."_qs;
    clickWidget(replies->input());
    typeText(replies->input(), text);
    typeKey(replies->input(), Qt::Key_Return);
    // The reply is written some time after Return, so the store is polled. Exactly one match is
    // required: a reply stored twice gives 2 and the wait runs out. is_object() and contains()
    // come first because indexing a const object by a missing key is not allowed.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            int stored = 0;
            const nlohmann::json all = this->stored("recordedComments/702_f/-SeedComment001/replies");
            for (const auto& [key, reply] : all.items())
                stored += reply.is_object() && reply.contains("userComment") &&
                          reply["userComment"] == text.toStdString();
            return stored == 1;
        },
        15s))
        << stored("recordedComments/702_f/-SeedComment001/replies").dump();
    // Sending a reply must add an entry beside the seeded ones. A write that replaced the whole
    // list would pass the count above but lose this text.
    EXPECT_EQ(stored("recordedComments/702_f/-SeedComment001/replies/0/userComment"), "a + b + ab/100")
        << "the others' replies stay as they were";
    ASSERT_TRUE(sees(text)) << where();
    EXPECT_TRUE(testing_support::waitUntil([&] { return replies->input()->text().isEmpty(); }, 10s))
        << "the field clears once the reply is written";
    shot(u"03_reply_of_your_own"_qs);
}

TEST_F(CommunityJourney, ADoubtWithAPhotoIsPostedAndSaysSo) {
    // A photo in the Pictures folder of a home made now: the chooser is to open there.
    QTemporaryDir home;
    // QTemporaryDir makes an empty folder, so Pictures has to be created before the photo can be
    // saved into it.
    ASSERT_TRUE(QDir(home.path()).mkdir(u"Pictures"_qs));
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(QColor(0x1E, 0x88, 0xE5));
    const QString photoPath = home.filePath(u"Pictures/question.png"_qs);
    ASSERT_TRUE(photo.save(photoPath));

    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"My Doubts"_qs)) << where();
    ASSERT_TRUE(sees(u"How is the work done by friction path dependent?"_qs, 20s)) << where();
    auto* add = nav()->topRoute()->findChild<QPushButton*>(u"addDiscussionButton"_qs);
    ASSERT_NE(add, nullptr) << where();
    clickWidget(add);
    auto* post = waitForTop<AddDiscusstion>();
    ASSERT_NE(post, nullptr) << where();
    clickWidget(post->messageBox());
    typeText(post->messageBox(), u"Why is the answer to question 3 option B?"_qs);
    // The picture: the sheet's gallery, then the file dialog.
    auto* attach = post->findChild<QPushButton*>(u"attachButton"_qs);
    ASSERT_NE(attach, nullptr);
    clickWidget(attach);
    // HOME points at the made home only while the gallery choice is tapped. The tap's result is
    // kept in a variable and asserted after HOME is put back, because a failing ASSERT returns at
    // once and would leave the changed value to later tests.
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The answer is prepared before the tap that opens the dialog: it works from a timer, which
    // goes on firing even if the dialog runs an event loop of its own and the tap has not
    // returned.
    answerNextFileDialog(u"question.png"_qs);
    const bool tapped = tap(u"Choose from gallery"_qs);
    qputenv("HOME", ownHome);
    ASSERT_TRUE(tapped) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return fileDialogAnswered(); }, 10s))
        << "the file dialog did not open in the Pictures folder, or did not take its photo";
    // The whole path is compared, not just the file name, which proves that the dialog opened in
    // the Pictures folder of the made home.
    ASSERT_TRUE(testing_support::waitUntil([&] { return post->chosenPicture() == photoPath; }, 10s));
    shot(u"04_doubt_with_photo"_qs);

    ASSERT_TRUE(tap(u"Post"_qs)) << where();
    ASSERT_TRUE(seesMessage(QString::fromUtf8(AddDiscusstion::kDoubtPosted))) << where();
    // A posted doubt leaves the form empty, text and photo both, so that a second tap cannot send
    // the same doubt again by chance.
    EXPECT_TRUE(post->messageBox()->toPlainText().isEmpty());
    EXPECT_FALSE(post->chosenPicture().has_value());
    ASSERT_EQ(asked("doubt/add_doubt"), 1);
    const auto posted = server.requests();
    for (const auto& request : posted)
        if (request.routePath() == "doubt/add_doubt") {
            EXPECT_EQ(request.param("doubt"), "Why is the answer to question 3 option B?");
            // value_or("") treats a missing field like an empty one, so either fails the check.
            EXPECT_FALSE(request.param("image_url").value_or("").empty()) << "the photo's address";
        }
    shot(u"05_doubt_posted"_qs);
}

TEST_F(CommunityJourney, TheReviewFormPostsAReviewWithItsStars) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"Write a Review"_qs)) << where();
    auto* form = waitForTop<WriteTestimonial>();
    ASSERT_NE(form, nullptr) << where();
    auto* stars = form->findChild<RatingBar*>();
    ASSERT_NE(stars, nullptr);
    // The fourth star.
    QTest::mouseClick(stars, Qt::LeftButton, Qt::NoModifier,
                      QPoint(stars->width() * 7 / 10, stars->height() / 2));
    // With five equal stars, 7/10 of the width is the middle of the fourth: on a bar 400 px wide
    // the click lands at 280, between 240 and 320.
    EXPECT_EQ(stars->rating(), 4);
    auto* review = form->findChild<QPlainTextEdit*>(u"reviewBox"_qs);
    clickWidget(review);
    typeText(review, u"Clear lectures and quick answers."_qs);
    ASSERT_TRUE(tap(u"Post"_qs)) << where();
    ASSERT_TRUE(sees(u"Successfully submitted!"_qs)) << where();
    shot(u"06_review_posted"_qs);
    ASSERT_EQ(asked("post/insert_testimonial"), 1);
    for (const auto& request : server.requests())
        if (request.routePath() == "post/insert_testimonial") {
            // The rating travels as decimal text, so four stars arrive as "4.0" and not "4".
            EXPECT_EQ(request.param("rating"), "4.0");
            EXPECT_EQ(request.param("testimonial"), "Clear lectures and quick answers.");
        }
}

// The drawer's community pages (the feed, job alerts, help) and home's blog and counselling tiles.
TEST_F(CommunityJourney, TheDrawerAndHomesTilesLeadToTheFeedJobAlertsHelpBlogsAndCounselling) {
    ASSERT_TRUE(startSignedIn()) << where();
    // Home's depth is taken once, before any page opens. Each round returns to it, because the
    // drawer and the tiles can be reached from home only.
    const int home = nav()->depth();
    const struct {
        const char* entry;
        bool tile;  // a home tile, else a drawer entry
        const char* shows;
    } pages[] = {
        {"Feed", false, "Results of the December test are out"},
        {"Job Alerts", false, "Railway clerk vacancies 2027"},
        {"Help", false, "Submit Issue"},
        {"Blogs", true, "Study tip 1: plan the week ahead"},
        {"Counselling", true, "Career counselling, one hour"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.entry);
        if (page.tile)
            ASSERT_TRUE(tapHomeTile(page.entry)) << where();
        else
            ASSERT_TRUE(tapDrawerEntry(QString::fromUtf8(page.entry))) << where();
        // EXPECT lets the round go on when a page lacks its text: the picture is still taken and
        // the remaining pages are still visited.
        EXPECT_TRUE(sees(QString::fromUtf8(page.shows), 20s)) << where();
        testing_support::spin(500ms);  // the page slides in
        // The entry's name becomes a file name in lower case without spaces: "Job Alerts" gives
        // "07_job_alerts".
        shot(u"07_"_qs + QString::fromUtf8(page.entry).toLower().replace(u' ', u'_'));
        backTo(home);
    }
}

}  // namespace
}  // namespace journeys
