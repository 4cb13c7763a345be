#include <map>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/api/network_failure.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/clock.h"
#include "app/screens/community/add_comments.h"
#include "app/screens/community/add_discusstion.h"
#include "app/screens/community/add_doubt_comment_card.h"
#include "app/screens/community/blogs.h"
#include "app/screens/community/counselling_page.h"
#include "app/screens/community/discussion.h"
#include "app/screens/community/doubtnut_video_widget.h"
#include "app/screens/community/doubts_card.h"
#include "app/screens/community/feed.h"
#include "app/screens/community/feed_card.h"
#include "app/screens/community/help_and_feedback.h"
#include "app/screens/community/instant_doubts.h"
#include "app/screens/community/job_alert_category.h"
#include "app/screens/community/job_alerts_combined_screen.h"
#include "app/screens/community/testimonial_card.h"
#include "app/screens/community/vacancy_card.h"
#include "app/screens/community/write_testimonial.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/input_field.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/primary_button.h"
#include "app/ui/rating_bar.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"
#include "app/ui/upload_media_pop_up.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/storage/local_repo.h"
#include "platform/ui/responsive.h"
#include "app/screens/routes/video_player_routes.h"
#include "tests/app/community/community_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/window_size.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace community_test {
namespace {

class CommunityScreensTest : public CommunityTest {
protected:
    void TearDown() override {
        // The picker and the clock are set through static calls, so what one test sets would still
        // hold in the next one of the same process. Both are put back before the base fixture goes
        // down.
        app::UploadMediaPopUp::setPicker({});
        app::Clock::setFixed(std::nullopt);
        CommunityTest::TearDown();
    }

    // Searches the whole tree under `root`, at any depth. The vector holds plain pointers that
    // dangle once a list deletes its cards, so take a new one after a reload.
    template <typename T>
    static std::vector<T*> cardsIn(QWidget* root) {
        std::vector<T*> found;
        for (T* card : root->findChildren<T*>()) found.push_back(card);
        return found;
    }
    // A picture file of the test's own, for the pickers.
    QString pictureFile() {
        // The name is fixed, so a second call in one test overwrites the first picture. The file
        // goes with `m_dir` when the fixture object is destroyed, which is after TearDown.
        const QString path = m_dir.filePath(u"question.png"_qs);
        QImage image(64, 36, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(CommunityScreensTest, EveryRouteOpensItsOwnScreen) {
    const QString title = u"T"_qs;
    const app::AnyRoute routes[] = {app::anyRoute(app::DiscussionRoute{.title = title}),
                                    app::anyRoute(app::InstantDoubtsRoute{.title = title}),
                                    app::anyRoute(app::HelpAndFeedbackRoute{}),
                                    app::anyRoute(app::FeedRoute{.title = title}),
                                    app::anyRoute(app::BlogsRoute{.title = title}),
                                    app::anyRoute(app::WriteTestimonialRoute{}),
                                    app::anyRoute(app::TestimonialsRoute{}),
                                    app::anyRoute(app::CounsellingRoute{.title = title}),
                                    app::anyRoute(app::JobAlertVacancyRoute{.title = title}),
                                    app::anyRoute(app::JobAlertResultRoute{}),
                                    app::anyRoute(app::JobAlertAdmitCardRoute{}),
                                    app::anyRoute(app::JobAlertsCombinedRoute{.title = title}),
                                    app::anyRoute(app::DedizEzoveRoute{})};
    for (const app::AnyRoute& route : routes) {
        const QString name = route.name();
        SCOPED_TRACE(name.toStdString());
        // The screen is made without the navigator, so the test owns it and deletes it at the end
        // of each turn. Work it started may outlast it, which is why idle() closes the test.
        std::unique_ptr<QWidget> screen(route.make());
        ASSERT_TRUE(screen);
        EXPECT_FALSE(qobject_cast<app::PlaceholderScreen*>(screen.get()));
        EXPECT_EQ(screen->objectName(), name);
    }
    ASSERT_TRUE(idle());
}

// Reads the route with no fields at all, so the title that comes back is the default. If the name
// gives no route, or one of another type than R, the text in brackets is returned: the comparison
// then fails with a readable reason and no null pointer is followed.
template <class R>
QString defaultTitleOf(const QString& name) {
    const std::optional<app::AnyRoute> route = app::routeFromData(name, {});
    const R* typed = route ? route->as<R>() : nullptr;
    return typed ? typed->title : u"(not read into its route)"_qs;
}

// What the tiles, the drawer and the notifications send reads into the community's routes, with
// the defaults of a field they leave out.
TEST(CommunityRoutes, TheNamesInDataReadTheirFieldsAndDefaults) {
    // An unknown name is recorded as a failure and replaced by a default AnyRoute, so that there
    // is something to return. The typed pointer from as<...>() still has to be checked before it
    // is used.
    const auto read = [](const QString& name, const QVariantMap& fields) {
        std::optional<app::AnyRoute> route = app::routeFromData(name, fields);
        EXPECT_TRUE(route) << name.toStdString();
        return route.value_or(app::AnyRoute());
    };
    // Here `ownDoubts` alone sets myDoubts. The second read sends both names with opposite values,
    // `myDoubts` false and `ownDoubts` true, so the false it expects shows which of the two takes
    // precedence.
    const app::AnyRoute own = read(u"Discussion"_qs, {{u"ownDoubts"_qs, true},
                                                      {u"courseId"_qs, u"31"_qs},
                                                      {u"title"_qs, u"Mine"_qs},
                                                      {u"showAppBar"_qs, true}});
    ASSERT_TRUE(own.as<app::DiscussionRoute>());
    EXPECT_TRUE(own.as<app::DiscussionRoute>()->myDoubts);
    EXPECT_EQ(own.as<app::DiscussionRoute>()->courseId, u"31"_qs);
    EXPECT_EQ(own.as<app::DiscussionRoute>()->title, u"Mine"_qs);
    EXPECT_TRUE(own.as<app::DiscussionRoute>()->showAppBar);
    const app::AnyRoute all = read(u"Discussion"_qs, {{u"myDoubts"_qs, false}, {u"ownDoubts"_qs, true}});
    ASSERT_TRUE(all.as<app::DiscussionRoute>());
    EXPECT_FALSE(all.as<app::DiscussionRoute>()->myDoubts) << "the tile's own name wins";
    EXPECT_FALSE(all.as<app::DiscussionRoute>()->showAppBar);

    const app::AnyRoute drawerFeed =
        read(u"Feed"_qs, {{u"courseId"_qs, u"-1"_qs}, {u"isHome"_qs, true}, {u"showAppBar"_qs, true}});
    ASSERT_TRUE(drawerFeed.as<app::FeedRoute>());
    EXPECT_EQ(drawerFeed.as<app::FeedRoute>()->title, u"Feed"_qs);
    EXPECT_EQ(drawerFeed.as<app::FeedRoute>()->courseId, u"-1"_qs);
    EXPECT_TRUE(drawerFeed.as<app::FeedRoute>()->showScaffold);
    // The read before this one sends neither title nor showScaffold, so its "Feed" and true are
    // defaults. This one sends both and leaves out showAppBar, which is expected to be true, while
    // Discussion above expects false for the same field left out: the default depends on the
    // route.
    const app::AnyRoute noticeFeed =
        read(u"Feed"_qs, {{u"title"_qs, u"Notices"_qs}, {u"showScaffold"_qs, false}});
    ASSERT_TRUE(noticeFeed.as<app::FeedRoute>());
    EXPECT_EQ(noticeFeed.as<app::FeedRoute>()->title, u"Notices"_qs);
    EXPECT_TRUE(noticeFeed.as<app::FeedRoute>()->showAppBar);
    EXPECT_FALSE(noticeFeed.as<app::FeedRoute>()->showScaffold);

    const app::AnyRoute vacancy = read(u"JobAlertVacancy"_qs, {{u"showAppBar"_qs, false}});
    ASSERT_TRUE(vacancy.as<app::JobAlertVacancyRoute>());
    EXPECT_FALSE(vacancy.as<app::JobAlertVacancyRoute>()->title) << "no heading unless one is sent";
    EXPECT_FALSE(vacancy.as<app::JobAlertVacancyRoute>()->showAppBar);
    // A title sent empty is not the same as one left out: it gives an engaged optional holding an
    // empty string, where the read above gives no value. A reader that treated blank as missing
    // would fail here.
    EXPECT_EQ(read(u"JobAlertVacancy"_qs, {{u"title"_qs, u""_qs}}).as<app::JobAlertVacancyRoute>()->title,
              std::optional<QString>(u""_qs));

    // The page's title when the data sends none.
    EXPECT_EQ(defaultTitleOf<app::InstantDoubtsRoute>(u"InstantDoubts"_qs), u"Quick Solutions"_qs);
    EXPECT_EQ(defaultTitleOf<app::BlogsRoute>(u"Blogs"_qs), u"Blogs"_qs);
    EXPECT_EQ(defaultTitleOf<app::CounsellingRoute>(u"CounsellingPage"_qs), u"Counselling"_qs);
    EXPECT_EQ(defaultTitleOf<app::JobAlertsCombinedRoute>(u"JobAlertsCombinedScreen"_qs), u"Job Alerts"_qs);
    for (const QString& name :
         {u"HelpAndFeedback"_qs, u"WriteTestimonial"_qs, u"JobAlertResult"_qs, u"JobAlertAdmitCard"_qs}) {
        EXPECT_FALSE(read(name, {}).as<app::ScreenTarget>())
            << name.toStdString() << " has a route of its own";
    }
}

TEST_F(CommunityScreensTest, CourseTabsOfAllAndOwnDoubtsEachShowTheirListOnce) {
    auto* all = openScreen(new app::Discussion(u"All Doubts"_qs, false, u"31"_qs, false), u"All"_qs);
    auto* own = openScreen(new app::Discussion(u"My Doubts"_qs, true, u"31"_qs, false), u"Own"_qs);
    // Each list loads by itself, so both counts must be reached before the cards are compared. The
    // sandbox data gives four doubts for the course and two of the student's own.
    ASSERT_TRUE(settle([&] {
        return cardsIn<app::DoubtsCard>(all).size() == 4 && cardsIn<app::DoubtsCard>(own).size() == 2;
    }));
    // Own doubts alone offer removal.
    for (auto* card : cardsIn<app::DoubtsCard>(all))
        EXPECT_EQ(card->findChild<QPushButton*>(u"deleteButton"_qs) != nullptr, card->doubt().userId == "42")
            << card->doubt().id;
    // The doubt with a blank teacher shows no label; the one with a picture shows it.
    for (auto* card : cardsIn<app::DoubtsCard>(all)) {
        EXPECT_EQ(card->findChild<QWidget*>(u"teacherName"_qs) != nullptr, card->doubt().id != "304");
        EXPECT_EQ(card->findChild<QWidget*>(u"doubtPicture"_qs) != nullptr, !card->doubt().image.empty());
    }
    EXPECT_EQ(requestsOf("doubt/get_doubt_list").size(), 2u);
    all->resize(800, 1200);
    own->resize(700, 900);
    // A check that nothing was sent needs idle() first. Without it the count could be read before
    // a request started by the resize had reached the server, and the test would pass for the
    // wrong reason.
    ASSERT_TRUE(idle());
    EXPECT_EQ(requestsOf("doubt/get_doubt_list").size(), 2u) << "a resize asks for nothing";

    // One tap removes the student's own doubt, and both lists load again.
    app::DoubtsCard* mine = nullptr;
    for (auto* card : cardsIn<app::DoubtsCard>(own))
        if (card->doubt().id == "301") mine = card;
    ASSERT_TRUE(mine);
    click(mine->findChild<QPushButton*>(u"deleteButton"_qs));
    // Two requests from opening and one reload for each list make 4. The click is made in the list
    // of own doubts only, so a total of 3 would mean that the other list still shows the removed
    // doubt.
    ASSERT_TRUE(settle([&] { return requestsOf("doubt/get_doubt_list").size() == 4; }));
    ASSERT_EQ(requestsOf("doubt/remove_doubt").size(), 1u);
    EXPECT_EQ(requestsOf("doubt/remove_doubt")[0].param("doubt_id"), "301");
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, AFailedListShowsTheFailureWithRetryNeverAnEmptyList) {
    // The match on user_id ties this answer to the list of all doubts, which is what the second
    // argument `false` below asks for.
    answer("GET", "doubt/get_doubt_list", Json{{"status", 500}}, Json{{"user_id", "-1"}}, 500);
    auto* list = openScreen(new app::Discussion(u"Discussions"_qs, false, u"-1"_qs, true), u"Discussion"_qs);
    ASSERT_TRUE(
        settle([&] { return qobject_cast<app::LoadFailureView*>(list->pane()->current()) != nullptr; }));
    auto* failure = qobject_cast<app::LoadFailureView*>(list->pane()->current());
    EXPECT_EQ(failure->sentence(), QString::fromLatin1(app::NetworkFailure::kServerFault));
    // Same path and same match as the answer above: the test relies on the route added later
    // taking the place of the earlier one. An empty "data" array with status 200 is a success, so
    // NoData is right now where it would have been wrong before.
    answer("GET", "doubt/get_doubt_list",
           Json{{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", ""}},
           Json{{"user_id", "-1"}});
    // `failure` must not be used after this click, since the pane puts other content in its place.
    failure->retryButton()->click();
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(list->pane()->current()) != nullptr; }));
    EXPECT_EQ(qobject_cast<app::NoData*>(list->pane()->current())->message(), u"No data"_qs);
}

TEST_F(CommunityScreensTest, PostingADoubtSendsTheChosenTeacherAndKeepsTheTextOnFailure) {
    auto* post = openScreen(new app::AddDiscusstion(false, u"31"_qs), u"AddDiscusstion"_qs);
    // The picker's three entries are the sign that the form's data has arrived. Reading or setting
    // an index before that would act on a picker that is still being filled.
    ASSERT_TRUE(settle([&] { return post->teacherPicker()->count() == 3; }));
    EXPECT_EQ(post->examPicker()->currentText(), u"Advanced"_qs) << "the last exam";
    EXPECT_EQ(post->teacherPicker()->currentIndex(), 0) << "the first teacher";
    // The second of two teachers of one name.
    post->teacherPicker()->setCurrentIndex(1);
    post->onPostDoubtButtonPressed();
    EXPECT_EQ(takeMessage(), u"Message cannot be empty"_qs);

    // A refused post keeps the text, tells the failure and closes the wait dialog.
    answer("POST", "doubt/add_doubt", Json{{"status", 500}}, Json::object(), 500);
    post->messageBox()->setPlainText(u"  Why is the answer 4?  "_qs);
    // The depth is taken before the press, because the closing of the wait dialog is read from the
    // navigator coming back to this value. It holds for the second post as well, which starts from
    // the same depth.
    const int depth = nav.depth();
    post->onPostDoubtButtonPressed();
    EXPECT_EQ(takeMessage(), QString::fromLatin1(app::NetworkFailure::kServerFault));
    ASSERT_TRUE(settle([&] { return nav.depth() == depth; }));
    EXPECT_EQ(post->messageBox()->toPlainText(), u"  Why is the answer 4?  "_qs);

    answer("POST", "doubt/add_doubt", Json{{"status", 200}, {"message", "ok"}});
    post->onPostDoubtButtonPressed();
    ASSERT_TRUE(settle([&] { return post->messageBox()->toPlainText().isEmpty() && nav.depth() == depth; }));
    EXPECT_EQ(takeMessage(), QString::fromUtf8(app::AddDiscusstion::kDoubtPosted))
        << "the cleared form says why";
    const auto sent = requestsOf("doubt/add_doubt");
    // Two posts, not three: the press with an empty box sent nothing. Index 0 is the refused post
    // and index 1 the accepted one.
    ASSERT_EQ(sent.size(), 2u);
    // The id has to belong to the row that was chosen. Rows 0 and 1 carry the same name, so a form
    // that looked the teacher up by name could send the id of row 0. The doubt further down keeps
    // its two blanks at either end, so the text is sent untrimmed.
    EXPECT_EQ(sent[1].param("teacher_id"), "9");
    EXPECT_EQ(sent[1].param("teacher_name"), "R. Sharma");
    EXPECT_EQ(sent[1].param("exam_id"), "2");
    EXPECT_EQ(sent[1].param("doubt"), "  Why is the answer 4?  ");
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, AFailedPictureUploadKeepsTextAndPictureAndClosesTheDialog) {
    auto* post = openScreen(new app::AddDiscusstion(true, u"31"_qs), u"AddDiscusstion"_qs);
    ASSERT_TRUE(settle([&] { return post->teacherPicker()->count() == 3; }));
    const QString picture = pictureFile();
    post->choosePicture(picture);
    post->messageBox()->setPlainText(u"see the figure"_qs);
    // The failure is placed at the step that prepares the upload. The doubt itself must wait for
    // that step, as the check for no add_doubt request shows: otherwise it would be posted without
    // its picture.
    answer("POST", "//post/generateTencentPresignedUrl", Json{{"status", 500}}, Json::object(), 500);
    const int depth = nav.depth();
    post->onPostDoubtButtonPressed();
    EXPECT_EQ(takeMessage(), u"Encountered unexpected error. "_qs);
    ASSERT_TRUE(settle([&] { return nav.depth() == depth; }));
    EXPECT_EQ(post->messageBox()->toPlainText(), u"see the figure"_qs);
    EXPECT_EQ(post->chosenPicture(), picture);
    EXPECT_TRUE(requestsOf("doubt/add_doubt").empty());
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, CommentsOfferRemovalOnlyForTheStudentsOwn) {
    // The doubt is built by hand, not taken from a list. Its id selects the comments the sandbox
    // holds, and its userId is that of the signed-in student, which matters for the check on the
    // doubt box.
    app::DoubtData doubt;
    doubt.datetime = QDateTime::currentDateTime();
    doubt.id = "301";
    doubt.userId = "42";
    doubt.userName = "Sandbox Student";
    auto* comments = openScreen(new app::AddComments(doubt), u"AddComments"_qs);
    ASSERT_TRUE(settle([&] { return cardsIn<app::AddDoubtCommentCard>(comments).size() == 3; }));
    // The doubt is the student's own, yet its box on this screen offers no removal. A button found
    // here would mean that the rule for the comments had spread to the doubt.
    EXPECT_FALSE(comments->findChild<QWidget*>(u"doubtBox"_qs)->findChild<QPushButton*>(u"deleteButton"_qs));
    app::AddDoubtCommentCard* mine = nullptr;
    for (auto* card : cardsIn<app::AddDoubtCommentCard>(comments)) {
        const bool own = card->comment().userId == "42";
        EXPECT_EQ(card->findChild<QPushButton*>(u"deleteButton"_qs) != nullptr, own);
        if (own) mine = card;
    }
    ASSERT_TRUE(mine);
    mine->findChild<QPushButton*>(u"deleteButton"_qs)->click();
    ASSERT_TRUE(settle([&] { return !requestsOf("doubt/remove_doubt_comment").empty(); }));
    EXPECT_EQ(requestsOf("doubt/remove_doubt_comment").front().param("comment_id"), "902");
    // One request from opening and one after the removal. Waiting for the second also makes sure
    // that the reload is under way before the next screen is opened.
    ASSERT_TRUE(settle([&] { return requestsOf("doubt/get_doubt_comments").size() == 2; }));

    // The sandbox gives no comments for this id. NoData is looked for inside the comment area, so
    // the rest of the screen, with the doubt itself, is not what it replaces.
    doubt.id = "999";
    auto* empty = openScreen(new app::AddComments(doubt), u"AddComments"_qs);
    ASSERT_TRUE(settle([&] { return empty->commentArea()->findChild<app::NoData*>() != nullptr; }));
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, HelpChecksItsFieldsInOrder) {
    struct Case {
        QString email, phone, name, reason, issue;
        std::optional<QString> message;
    };
    // Every refused row after the first is valid up to one field, so its message names the check
    // that stopped it; the first row fails everywhere and still names the e-mail, which comes
    // first. A name or reason made of blanks counts as empty. The number's message covers more
    // than an empty field: "5876543210" has ten digits and is refused with it, while "+919876543",
    // ten characters with the plus sign, passes.
    const Case cases[] = {
        {"", "", "", "", "Select Issue", u"Email cannot be empty"_qs},
        {"a@b.in", "5876543210", "Asha", "text", "Others", u"Number cannot be empty"_qs},
        {"a@b.in", "9876543210", " ", "text", "Others", u"Name cannot be empty"_qs},
        {"a@b.in", "9876543210", "Asha", "   ", "Others", u"Reason cannot be empty"_qs},
        {"a@b.in", "9876543210", "Asha", "text", "Select Issue", u"Select issue"_qs},
        {"a@b.in", "+919876543", "Asha", "text", "Payment Help", std::nullopt},
        {"a@b.in", "9876543210", "Asha", "text", "Others", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.email + u"|"_qs + c.phone + u"|"_qs + c.name).toStdString());
        EXPECT_EQ(app::HelpAndFeedback::validationMessage(c.email, c.phone, c.name, c.reason, c.issue),
                  c.message);
    }
}

TEST_F(CommunityScreensTest, ARefusedHelpRequestShowsTheServersMessageAndKeepsTheForm) {
    auto* help = openScreen(new app::HelpAndFeedback, u"HelpAndFeedback"_qs);
    help->emailField()->lineEdit()->setText(u"a@b.in"_qs);
    help->phoneField()->lineEdit()->setText(u"9876543210"_qs);
    help->nameField()->lineEdit()->setText(u"Asha"_qs);
    help->reasonBox()->setPlainText(u"short"_qs);
    help->issuePicker()->setCurrentText(u"Others"_qs);
    // No answer() is set in this test. The sandbox itself turns down this text and takes the
    // longer one below, so changing either text can change the outcome.
    help->submit();
    EXPECT_EQ(takeMessage(), u"Your request could not be taken: please write a longer description."_qs);
    EXPECT_EQ(help->reasonBox()->toPlainText(), u"short"_qs);
    EXPECT_FALSE(help->helpRequested());
    help->reasonBox()->setPlainText(u"The video of lesson 3 stops."_qs);
    // The two calls follow each other without a pass of the event loop, so the second meets the
    // first before its reply can be handled. The total of 2 further down is the refused request
    // plus this one.
    help->submit();
    help->submit();  // while the first is under way: nothing
    ASSERT_TRUE(settle([&] { return help->reasonBox()->toPlainText().isEmpty(); }));
    // The picker returns to the entry that validation refuses, so the cleared form cannot be sent
    // again until an issue is chosen.
    EXPECT_EQ(help->issuePicker()->currentText(), u"Select Issue"_qs);
    EXPECT_EQ(requestsOf("post/help").size(), 2u);
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, HelpLabelsStandOverTheirFieldsOnAWideWindow) {
    auto* help = openScreen(new app::HelpAndFeedback, u"HelpAndFeedback"_qs);
    nav.resize(1280, 800);
    nav.show();
    // Waits until the new window size has reached the screen, since positions read earlier would
    // belong to the old layout. The limit of 1200 leaves some room below the 1280 asked for.
    ASSERT_TRUE(settle([&] { return help->width() >= 1200; }));
    const std::pair<QString, QWidget*> rows[] = {{u"Name"_qs, help->nameField()},
                                                 {u"E-mail"_qs, help->emailField()},
                                                 {u"Phone Number"_qs, help->phoneField()}};
    for (const auto& [text, field] : rows) {
        SCOPED_TRACE(text.toStdString());
        QLabel* label = nullptr;
        for (QLabel* candidate : help->findChildren<QLabel*>()) {
            if (candidate->text() == text) label = candidate;
        }
        ASSERT_NE(label, nullptr);
        // A label and its field may have different parents, so their own positions cannot be
        // compared. mapTo() brings both into the coordinates of `help`.
        const QPoint labelAt = label->mapTo(help, QPoint(0, 0));
        const QPoint fieldAt = field->mapTo(help, QPoint(0, 0));
        EXPECT_GT(fieldAt.x(), 100) << "the field keeps to the centred form";
        EXPECT_EQ(labelAt.x(), fieldAt.x());
        EXPECT_LT(labelAt.y(), fieldAt.y());
    }
}

TEST_F(CommunityScreensTest, PhotoDoubtsWithoutPictureOrNetworkNeverShowNoSolution) {
    auto* start = openScreen(new app::InstantDoubts(u"Quick Solutions"_qs), u"InstantDoubts"_qs);
    // An empty optional stands for a picker closed without a choice.
    app::UploadMediaPopUp::setPicker([](app::ImageSource, QWidget*) { return std::optional<QString>(); });
    start->choose(app::ImageSource::gallery);
    EXPECT_EQ(takeMessage(), u"No Image selected"_qs);
    const QString picture = pictureFile();
    // The picture's path is captured by value because the picker is kept and called later. A
    // reference would tie it to a local variable of this test.
    app::UploadMediaPopUp::setPicker(
        [picture](app::ImageSource, QWidget*) { return std::optional<QString>(picture); });
    // The picture goes up, and the ask fails with the server.
    answer("POST", "post/doubtnut_ask", Json{{"status", 502}}, Json::object(), 502);
    start->choose(app::ImageSource::gallery);
    // The list of answers opens as a route of its own, and the failed ask is shown inside it, not
    // on the screen where the picture was chosen.
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"ViewAnswersListScreen"_qs; }));
    QWidget* list = nav.topRoute();
    ASSERT_TRUE(
        settle([&] { return list->findChild<app::LoadFailureView*>(u"askDoubtError"_qs) != nullptr; }));
    EXPECT_FALSE(list->findChild<app::NoData*>());
    const auto asked = requestsOf("post/doubtnut_ask");
    ASSERT_EQ(asked.size(), 1u);
    // The 502 answer has no match, so an ask with a blank address would fail in the same way. A
    // filled address shows that the picture was uploaded first and that only the ask went wrong.
    EXPECT_NE(asked[0].param("image_url").value_or(""), "");
    // Retry asks again for the same picture.
    answer("POST", "post/doubtnut_ask",
           Json{{"status", 200},
                {"message", "ok"},
                {"data", {{"question_id", "q"}, {"ocr_text", ""}, {"question_image", ""}}}});
    list->findChild<app::LoadFailureView*>(u"askDoubtError"_qs)->retryButton()->click();
    ASSERT_TRUE(settle([&] { return list->findChild<app::NoData*>() != nullptr; }));
    EXPECT_EQ(requestsOf("post/doubtnut_ask").at(1).param("image_url"), asked[0].param("image_url"));
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, TheAnswerVideoUsesTheDefaultRefererAndSendsItsOpenTime) {
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    app::Clock::setFixed(start);
    // The test holds its own reference to the bloc, so it stays alive past the deletion of the
    // widget, which is the moment the open time is sent.
    auto machine = bloc<app::ViewAnswerBloc>();
    auto* video = new app::DoubtnutVideoWidget(u"http://127.0.0.1:1/answer.mp4"_qs, u"v-555"_qs, machine);
    EXPECT_EQ(video->controller()->dataSource().headers.value(u"Referer"_qs),
              app::FlavorConfig::instance().defaultPlayerReferer);
    // The time is measured on app::Clock, so no real waiting is needed and the result is exact:
    // 12500 ms after the start gives an engage_time of "12500". The widget has no parent, and
    // deleting it by hand is what triggers the request.
    app::Clock::setFixed(start.addMSecs(12500));
    delete video;
    ASSERT_TRUE(settle([&] { return !requestsOf("post/doubtnut_update_views").empty(); }));
    const auto sent = requestsOf("post/doubtnut_update_views").front();
    EXPECT_EQ(sent.param("engage_time"), "12500");
    EXPECT_EQ(sent.param("video_time"), "3") << "a player that never opened gives no position";
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, FeedCardsOpenByTypeAndShowTheirAge) {
    const testing_support::ScreenStandIn<app::MyWebViewRoute> webPage;
    const testing_support::ScreenStandIn<app::CourseDetailsRoute> details;
    const testing_support::ScreenStandIn<app::FolderCourseByIdRoute> courseById;
    const testing_support::ScreenStandIn<app::RecordedVideoPlayerRoute> recordedPlayer;
    const testing_support::ScreenStandIn<app::MyImageViewerRoute> imageViewer;
    // What the card handed the screen it opened: a typed route's field, else the named screen's.
    const auto handed = [](const app::PlaceholderScreen* shown, const QString& arg) {
        if (const auto* route = shown->route<app::CourseDetailsRoute>()) return route->id;
        if (const auto* route = shown->route<app::FolderCourseByIdRoute>()) return route->id;
        if (const auto* route = shown->route<app::MyWebViewRoute>()) return route->url;
        if (const auto* route = shown->route<app::MyImageViewerRoute>()) return route->title;
        return shown->args().value(arg).toString();
    };
    auto* feed = openScreen(new app::Feed(u"Feeds"_qs, QString(), true), u"Feed"_qs);
    ASSERT_TRUE(settle([&] { return cardsIn<app::FeedCard>(feed).size() == 8; }));
    // The ages at the end of the test are counted from this fixed 10:00. From 08:00 on the same
    // day it is 2 hours; from 04:00 on the day before it is 30 hours, shown as "1 day ago" because
    // the 6 hours beyond the full day are dropped.
    app::Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0), Qt::LocalTime));
    EXPECT_FALSE(feed->findChild<QPushButton*>(u"shareButton"_qs)) << "no configuration: no sharing";
    struct Case {
        std::string id;
        QString opens;  // empty: nothing opens
        QString arg, value;
    };
    const Case cases[] = {
        {"1", u"MyImageViewer"_qs, u"title"_qs, u"Results of the December test are out"_qs},
        {"2", u"CourseDetails"_qs, u"id"_qs, u"31"_qs},
        {"3", {}, {}, {}},
        {"4", {}, {}, {}},
        {"6", u"RecordedVideoPlayer"_qs, {}, {}},
        {"7", u"FolderCourseById"_qs, u"id"_qs, u"36"_qs},
        {"8", u"MyWebView"_qs, u"url"_qs,
         QString::fromStdString(server.baseUrl()) + u"files/community/guide.html"_qs},
    };
    // The posts as first shown: the feed loads again each time it is shown again.
    std::map<std::string, app::FeedData> posts;
    for (auto* card : cardsIn<app::FeedCard>(feed)) posts[card->post().id] = card->post();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(posts.count(c.id));
        const int depth = nav.depth();
        app::FeedCard::open(feed, posts[c.id]);
        if (c.opens.isEmpty()) {
            EXPECT_EQ(nav.depth(), depth);
            continue;
        }
        ASSERT_TRUE(settle([&] { return placeholderOnTop() != nullptr; }));
        EXPECT_EQ(nav.topRouteName(), c.opens);
        // An empty `arg` skips the comparison, as for the recorded player, where only the route's
        // name is checked. A web page is compared in any case.
        if (!c.arg.isEmpty() || placeholderOnTop()->route<app::MyWebViewRoute>()) {
            EXPECT_EQ(handed(placeholderOnTop(), c.arg), c.value);
        }
        // Without this the next case would find the old placeholder on top, and its wait would end
        // at once on the wrong screen.
        nav.pop();
    }
    // A post of type "5" whose link is no video-site link opens nothing.
    app::FeedData notVideo = posts["1"];
    notVideo.itemType = "5";
    notVideo.url = "https://example.org/page";
    const int depth = nav.depth();
    app::FeedCard::open(feed, notVideo);
    EXPECT_EQ(nav.depth(), depth);

    // Two hours and thirty hours ago.
    notVideo.addedOn = QDateTime(QDate(2026, 12, 16), QTime(8, 0), Qt::LocalTime);
    app::FeedCard twoHours(notVideo, true);
    EXPECT_EQ(twoHours.findChild<QLabel*>(u"feedAge"_qs)->text(), u"2 hours ago"_qs);
    notVideo.addedOn = QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::LocalTime);
    // The second argument is true here and this card has a share button, unlike the feed's cards,
    // which were built without a configuration.
    app::FeedCard thirtyHours(notVideo, true);
    EXPECT_EQ(thirtyHours.findChild<QLabel*>(u"feedAge"_qs)->text(), u"1 day ago"_qs);
    EXPECT_TRUE(thirtyHours.findChild<QPushButton*>(u"shareButton"_qs));
    const QString share = app::FeedCard::shareText();
    EXPECT_TRUE(share.startsWith(u"Get feeds on "_qs + app::FlavorConfig::instance().appTitle +
                                 u". Check out this feed for \nWelcome to "_qs));
    EXPECT_TRUE(share.contains(u" \n\n\n\n Download the App \n\n"_qs));
    ASSERT_TRUE(idle());
}

// At a desktop's width the feed's cards stand side by side, each bounded, and the doubt form keeps
// to its reading column with "Post" at its caption's width in it; a phone keeps the one column
// and the full-width form and button.
TEST_F(CommunityScreensTest, TheFeedIsAGridAndTheDoubtFormAColumnOnADesktop) {
    auto* feed = openScreen(new app::Feed(u"Feeds"_qs, QString(), true), u"Feed"_qs);
    ASSERT_TRUE(settle([&] { return cardsIn<app::FeedCard>(feed).size() == 8; }));
    nav.show();
    for (const QSize window : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(window.width());
        const bool phone = window.width() < 600;
        const testing_support::WindowSize sized(nav, window);
        // Collected again for each size, because the form opened in the first turn covers the feed
        // and the feed loads again when it is shown again.
        const auto cards = cardsIn<app::FeedCard>(feed);
        ASSERT_EQ(cards.size(), 8u);
        // Cards in one row share the same y, so counting those level with the first card gives the
        // number of columns. The first card counts itself, hence 1 on a phone and 3 at 1280.
        const auto y = [&](app::FeedCard* card) { return card->mapTo(feed, QPoint()).y(); };
        ASSERT_TRUE(settle([&] {
            const auto beside =
                std::count_if(cards.begin(), cards.end(), [&](auto* c) { return y(c) == y(cards[0]); });
            return beside == (phone ? 1 : 3);
        })) << "three cards side by side at 1280, one to a row on a phone";
        if (!phone) {
            EXPECT_LE(cards[0]->width(), platform::Responsive::kMaxCardWidth);
        }

        auto* post = openScreen(new app::AddDiscusstion(false, u"31"_qs), u"AddDiscusstion"_qs);
        // Both conditions are needed: the picker tells that the data has arrived, the width that
        // the form has been laid out for this window. The measurements below would otherwise be of
        // an unfinished form.
        ASSERT_TRUE(
            settle([&] { return post->teacherPicker()->count() == 3 && post->width() == window.width(); }));
        QWidget* box = post->messageBox();
        auto* button = post->findChild<app::PrimaryButton*>(u"postButton"_qs);
        ASSERT_NE(button, nullptr);
        if (phone) {
            // The 40 pixels allow for margins: at a width of 390 the box and the button must each
            // be at least 350 wide.
            EXPECT_GE(box->width(), window.width() - 40);
            EXPECT_GE(button->width(), window.width() - 40);
        } else {
            EXPECT_LE(box->width(), platform::Responsive::kFormWidth);
            // The middle of a 1280 window is 640, so a centre from 628 to 652 passes. The
            // tolerance leaves room for a few pixels of scroll bar or rounding.
            EXPECT_NEAR(box->mapTo(post, box->rect().center()).x(), window.width() / 2, 12) << "centred";
            EXPECT_LT(button->width(), platform::Responsive::kFormWidth / 2);
            EXPECT_NEAR(button->mapTo(post, button->rect().center()).x(), window.width() / 2, 12);
        }
        // Brings the feed back on top, so the next size is measured on the screen being shown.
        nav.pop();
    }
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, ACourseFeedSaysNoPostsAndTheTitledFeedNoData) {
    // One answer without a match serves both screens, so the different wording can come only from
    // how the two were constructed.
    answer("GET", "get/getposts",
           Json{{"status", 200}, {"message", ""}, {"data", Json::array()}, {"total", 0}});
    auto* tab = openScreen(new app::Feed(QString(), u"31"_qs, false), u"Feed"_qs);
    auto* page = openScreen(new app::Feed(u"Feeds"_qs, u"-1"_qs, true), u"Feed"_qs);
    ASSERT_TRUE(settle([&] {
        return qobject_cast<app::NoData*>(tab->pane()->current()) &&
               qobject_cast<app::NoData*>(page->pane()->current());
    }));
    EXPECT_EQ(qobject_cast<app::NoData*>(tab->pane()->current())->message(), u"No Posts"_qs);
    EXPECT_EQ(qobject_cast<app::NoData*>(page->pane()->current())->message(), u"No data"_qs);
}

TEST_F(CommunityScreensTest, BlogsPageAtTheEndAndANewOpeningShowsOnlyItsFirstPage) {
    // The low window is there to leave the first page something to scroll. With a maximum of 0,
    // setValue() would change nothing and no scroll would be noticed.
    nav.resize(390, 500);
    auto* blogs = openScreen(new app::Blogs(u"Blogs"_qs), u"Blogs"_qs);
    ASSERT_TRUE(settle([&] { return blogs->shownCount() == 10 && blogs->list(); }));
    blogs->list()->verticalScrollBar()->setValue(blogs->list()->verticalScrollBar()->maximum());
    blogs->loadMoreAtEnd();  // a second ask while the page is coming sends nothing
    ASSERT_TRUE(settle([&] { return blogs->shownCount() == 20; }));
    // The shown count can reach 20 before the list has been laid out, so the scroll range is
    // waited for separately. Only then does jumping to the maximum mean reaching the end.
    ASSERT_TRUE(settle([&] { return blogs->list()->verticalScrollBar()->maximum() > 0; }));
    blogs->list()->verticalScrollBar()->setValue(blogs->list()->verticalScrollBar()->maximum());
    ASSERT_TRUE(settle([&] { return requestsOf("get/blogsv2").size() == 3; }));
    ASSERT_TRUE(idle());
    // The request before this one started at 20 and was the last. Asking once more at the end must
    // send nothing, and idle() gives a stray request time to show up in the list below.
    blogs->loadMoreAtEnd();
    ASSERT_TRUE(idle());
    std::vector<std::string> starts;
    for (const auto& request : requestsOf("get/blogsv2"))
        starts.push_back(request.param("start").value_or(""));
    // Each start is the number of posts already there, in pages of ten. The exact list catches a
    // repeated "10" from the doubled ask as well as a fourth request after the end.
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "10", "20"}));
    nav.pop();
    auto* again = openScreen(new app::Blogs(u"Blogs"_qs), u"Blogs"_qs);
    ASSERT_TRUE(settle([&] { return again->shownCount() == 10; }));
    ASSERT_TRUE(idle());
    // Looked at again after idle(), since a late page or posts kept from the first opening would
    // have raised the count above 10 by now.
    EXPECT_EQ(again->shownCount(), 10);
}

TEST_F(CommunityScreensTest, ReviewsShowTheirStarsAndTheFormKeepsARefusedReview) {
    struct Case {
        std::string name, image, rating;
        QString letter;
        double stars;
    };
    // The letter is the first of the name, in capitals, and an empty name gives none. A rating
    // that is not a number, such as "x", counts as 0 stars.
    const Case cases[] = {
        {"ravi", "", "4.5", u"R"_qs, 4.5}, {"", "", "x", QString(), 0}, {"Meena", "", "3", u"M"_qs, 3}};
    for (const Case& c : cases) {
        app::TestimonialCard card({"good", c.rating, c.name, c.image});
        EXPECT_EQ(card.findChild<QLabel*>(u"avatar"_qs)->text(), c.letter);
        EXPECT_EQ(card.stars()->rating(), c.stars);
    }
    app::RatingBar half({.rating = 4.5});
    // Stars are numbered from 0. With 4.5, star 3 is full because more than one whole star is left
    // at that point, and star 4 gets the remaining 0.5.
    EXPECT_EQ(half.fillOf(3), 1);
    EXPECT_EQ(half.fillOf(4), 0.5);

    auto* form = openScreen(new app::WriteTestimonial, u"WriteTestimonial"_qs);
    form->reviewBox()->setPlainText(u"   "_qs);
    form->post();
    EXPECT_EQ(takeMessage(), u"Review cannot be empty"_qs);
    form->reviewBox()->setPlainText(u"meh"_qs);
    // Ten pixels from the left edge lies on the first star, which gives a rating of 1. The sandbox
    // then refuses the review for having fewer than two stars.
    QTest::mouseClick(form->ratingBar(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->rating(), 1);
    form->post();
    EXPECT_EQ(takeMessage(), u"Reviews need at least two stars to be published."_qs);
    EXPECT_EQ(form->reviewBox()->toPlainText(), u"meh"_qs);
    // Index 0 is the review "meh", so the blank one was stopped before it was sent. The rating
    // goes out with a decimal, "1.0", although rating() compares equal to 1.
    EXPECT_EQ(requestsOf("post/insert_testimonial").at(0).param("rating"), "1.0");
    ASSERT_TRUE(idle());
}

TEST_F(CommunityScreensTest, CounsellingBuysItemTypeSevenAtItsPrice) {
    testing_support::ScreenStandIn<app::HandlePurchaseRoute> payment;
    auto* page = openScreen(new app::CounsellingPage(u"Counselling"_qs), u"CounsellingPage"_qs);
    ASSERT_TRUE(settle([&] { return page->findChildren<QPushButton*>(u"buyButton"_qs).size() == 2; }));
    EXPECT_EQ(page->findChildren<QLabel*>(u"counsellingPrice"_qs).front()->text(), u"\u20B9 1500"_qs);
    // The button and the price label above are both the first found, so the amount checked below
    // should be the one shown beside this button.
    click(page->findChildren<QPushButton*>(u"buyButton"_qs).front());
    ASSERT_TRUE(settle([&] { return placeholderOnTop() != nullptr; }));
    EXPECT_EQ(nav.topRouteName(), u"PaymentHelper.handlePurchase"_qs);
    ASSERT_TRUE(payment.last());
    EXPECT_EQ(app::paymentItemTypeValue(payment.last()->model.itemType), 7);
    // The payment gets the bare figure: the label reads the rupee sign, a blank and 1500, while
    // the amount is "1500" without either.
    EXPECT_EQ(payment.last()->model.amount, "1500");
    EXPECT_EQ(payment.last()->model.itemId, "11");
}

TEST_F(CommunityScreensTest, JobAlertsOpenPdfsByTheirExactEndingAndTabsReload) {
    const testing_support::ScreenStandIn<app::MyPDFViewerRoute> pdfViewer;
    const testing_support::ScreenStandIn<app::MyWebViewRoute> webPage;
    struct Case {
        std::string link;
        QString opens;
    };
    // The ending is compared with regard to case: ".pdf" opens the PDF viewer, while ".PDF" and a
    // link without an ending go to the web page.
    const Case cases[] = {{"https://x.org/notice.pdf", u"MyPDFViewer"_qs},
                          {"https://x.org/NOTICE.PDF", u"MyWebView"_qs},
                          {"https://x.org/page", u"MyWebView"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        app::VacancyCard::onPressed(nav.topRoute(), {"51", "Railway clerk", "", c.link, "1", ""});
        ASSERT_TRUE(settle([&] { return placeholderOnTop() != nullptr; }));
        EXPECT_EQ(nav.topRouteName(), c.opens);
        if (c.opens == u"MyPDFViewer"_qs) {
            ASSERT_TRUE(placeholderOnTop()->route<app::MyPDFViewerRoute>());
            EXPECT_EQ(placeholderOnTop()->route<app::MyPDFViewerRoute>()->title, u"Railway clerk"_qs);
        }
        nav.pop();
    }
    // An empty link is caught before the choice of viewer and gives a message.
    app::VacancyCard::onPressed(nav.topRoute(), {"51", "t", "", "", "1", ""});
    EXPECT_EQ(takeMessage(), u"Url is empty"_qs);

    // Only category "2" is made empty. The vacancy tab keeps the sandbox's own data, which is why
    // cards can be expected there while the result tab shows "No Results".
    answer("GET", "get/job_notifications",
           Json{{"status", 200}, {"message", ""}, {"data", Json::array()}, {"total", 0}},
           Json{{"category", "2"}});
    auto* tabs =
        openScreen(new app::JobAlertsCombinedScreen(u"Job Alerts"_qs), u"JobAlertsCombinedScreen"_qs);
    auto* result = tabs->findChild<app::JobAlertCategory*>(u"JobAlertResult"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(result->pane()->current()) != nullptr; }));
    EXPECT_EQ(qobject_cast<app::NoData*>(result->pane()->current())->message(), u"No Results"_qs);
    auto* vacancy = tabs->findChild<app::JobAlertCategory*>(u"JobAlertVacancy"_qs);
    ASSERT_TRUE(settle([&] { return !vacancy->findChildren<app::VacancyCard*>().empty(); }));
    // Each of the three tabs asks once; the one not looked at above may still be on its way.
    ASSERT_TRUE(settle([&] { return requestsOf("get/job_notifications").size() >= 3u; }));
    // The wait accepts 3 or more and this line exactly 3, so a request too many fails here with
    // its number and not as a timeout.
    EXPECT_EQ(requestsOf("get/job_notifications").size(), 3u);
    // Coming to a tab loads it again: 3 requests from opening and 1 for the tab at index 1 make 4.
    // The last request carries category "2", so it is the result tab that reloads and not its
    // neighbours.
    tabs->tabs()->pages()->setCurrentIndex(1);
    ASSERT_TRUE(settle([&] { return requestsOf("get/job_notifications").size() == 4; }));
    EXPECT_EQ(requestsOf("get/job_notifications").back().param("category"), "2");
    ASSERT_TRUE(idle());
}

}  // namespace
}  // namespace community_test
