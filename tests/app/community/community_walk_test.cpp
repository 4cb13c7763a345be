/*
 * Drives the community screens in a real window through key, wheel and mouse events and checks
 * what ends up on top of the navigator `nav`. Each test opens a screen with `openScreen`, waits
 * with `settle` until its contents have come, acts on it, then waits again for the result. The
 * fixed waits, `slideIn` and `spin`, cover page animations and the cases where nothing is expected
 * to happen. The picker and the clock are set through static calls, so they outlive a test unless
 * `TearDown` resets them. The last test makes no interaction checks: it walks through the screens
 * and saves a picture of each at two window sizes.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/helpers/clock.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/screens/community/add_comments.h"
#include "app/screens/community/add_discusstion.h"
#include "app/screens/community/add_doubt_comment_card.h"
#include "app/screens/community/blog_card.h"
#include "app/screens/community/blogs.h"
#include "app/screens/community/counselling_page.h"
#include "app/screens/community/discussion.h"
#include "app/screens/community/doubtnut_video_widget.h"
#include "app/screens/community/doubts_card.h"
#include "app/screens/community/feed.h"
#include "app/screens/community/feed_card.h"
#include "app/screens/community/help_and_feedback.h"
#include "app/screens/community/instant_doubts.h"
#include "app/screens/community/job_alerts_combined_screen.h"
#include "app/screens/community/testimonial_card.h"
#include "app/screens/community/testimonials.h"
#include "app/screens/community/vacancy_card.h"
#include "app/screens/community/view_answers_list_screen.h"
#include "app/screens/community/view_video_answer.h"
#include "app/screens/community/write_testimonial.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/ui/carousel.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/elided_text.h"
#include "app/ui/loading.h"
#include "app/ui/upload_media_pop_up.h"
#include "platform/ui/responsive.h"
#include "tests/app/community/community_fixture.h"
#include "app/screens/routes/downloads_routes.h"

namespace community_walk_test {
namespace {

using namespace std::chrono_literals;
using community_test::Json;

// The community's screens as a student reaches them with the keyboard, the wheel and the mouse.
class CommunityWalkTest : public community_test::CommunityTest {
protected:
    // The focus widget is null while no window of the application is active, so the key presses
    // below depend on `nav` being the active window. A failed wait here also keeps the test body
    // from running.
    void SetUp() override {
        CommunityTest::SetUp();
        nav.activateWindow();
        ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &nav; }));
    }
    void TearDown() override {
        // The tests set a picker that hands out a path inside `m_dir`, which is deleted with this
        // fixture. Clearing it here keeps a later test from being given a file that is gone.
        app::UploadMediaPopUp::setPicker({});
        app::Clock::setFixed(std::nullopt);
        CommunityTest::TearDown();
    }

    // Null when nothing has the focus; `press` then sends the key to the active window instead.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(Qt::Key key) {
        QTest::keyClick(focused() ? focused() : QApplication::activeWindow(), key);
    }
    // Tab until the focused widget is a `T`; null when Tab never gets there.
    template <typename T>
    static T* tabTo(int most = 60) {
        // The focus is looked at before each press, so a `T` that already has it is returned
        // without a Tab. The limit ends the search on a page with no `T`, where Tab would go round
        // for ever.
        for (int i = 0; i < most; ++i) {
            if (auto* reached = qobject_cast<T*>(focused())) return reached;
            press(Qt::Key_Tab);
        }
        // Looks once more, because the last round of the loop ends with a press whose result has
        // not been checked.
        return qobject_cast<T*>(focused());
    }
    // Lets the page that was pushed finish sliding in, as a student waits to see it.
    static void slideIn() { testing_support::spin(450ms); }

    // Saves what the navigator shows at the phone and the tablet size, for people to look at.
    void picture(const QString& name) {
        // One file is saved per size, named after the picture: "feed" gives feed-390x844.png and
        // feed-834x1194.png.
        const QString folder = testing_support::artefactDir(u"community"_qs);
        for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
            // The size the layout code reads and the size of the window are set together; with one
            // alone, the page would be laid out for a different size than it is drawn at.
            platform::Responsive::instance().setOverrideSize(size);
            nav.resize(size);
            testing_support::spin(700ms);  // past the page's slide-in and the pictures' loads
            const QString file = QDir(folder).filePath(name + u"-"_qs + QString::number(size.width()) +
                                                       u"x"_qs + QString::number(size.height()) + u".png"_qs);
            // A failed save is reported without leaving the function, so the second size is still
            // taken and the override below is still cleared.
            EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
        }
        // Back to the phone size without an override, so the next screen does not open with the
        // tablet's layout.
        platform::Responsive::instance().clearOverrideSize();
        nav.resize(390, 844);
    }
    // Opens `screen`, waits for `ready`, takes its pictures and goes back.
    void shoot(QWidget* screen, const QString& name, const std::function<bool()>& ready) {
        // `ready` usually looks into `screen` through a raw pointer, and it is called only before
        // the pop. Callers should not touch the screen after this function returns.
        openScreen(screen, name);
        // A screen that does not become ready fails the test but is still pictured and popped, so
        // the picture shows the state it stuck in and the next screen starts from the same depth.
        EXPECT_TRUE(settle(ready)) << name.toStdString();
        picture(name);
        nav.pop();
        testing_support::spin(50ms);
    }

    // Holds the picture handed out by the picker; the directory and its contents are removed with
    // the fixture.
    QTemporaryDir m_dir;
};

TEST_F(CommunityWalkTest, TheKeyboardOpensADoubtAndEscapeComesBack) {
    auto* list = openScreen(new app::Discussion(u"All Doubts"_qs, false, u"31"_qs, true), u"Discussion"_qs);
    ASSERT_TRUE(settle([&] { return list->findChildren<app::DoubtsCard*>().size() == 4; }));
    slideIn();
    // The round add button sits whole inside the page's corner.
    auto* add = list->findChild<QPushButton*>(u"addDiscussionButton"_qs);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->size(), QSize(56, 56));
    // `geometry()` is in the parent's coordinates, so it is compared with the parent's own
    // `rect()`, which starts at 0, 0.
    EXPECT_TRUE(add->parentWidget()->rect().contains(add->geometry()));
    app::DoubtsCard* first = tabTo<app::DoubtsCard>();
    ASSERT_TRUE(first) << "Tab reaches the doubts";
    press(Qt::Key_Down);
    auto* second = qobject_cast<app::DoubtsCard*>(focused());
    ASSERT_TRUE(second) << "Down goes on to the next doubt";
    EXPECT_NE(second, first);
    // Copied before the page changes, so the comparison below does not depend on the card still
    // being there.
    const std::string id = second->doubt().id;
    press(Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::AddComments*>(nav.topRoute()) != nullptr; }));
    EXPECT_EQ(qobject_cast<app::AddComments*>(nav.topRoute())->doubt().id, id);
    slideIn();
    press(Qt::Key_Escape);
    // Compares pointers: Escape has to bring back the same list page, not a new one showing the
    // same doubts.
    ASSERT_TRUE(settle([&] { return nav.topRoute() == list; }));
    ASSERT_TRUE(idle());
}

TEST_F(CommunityWalkTest, ATapOnAPostsTextOpensThePostAndItsLinkStaysALink) {
    // Has to live to the end of the test: while it does, opening the course's details puts a
    // placeholder on top whose route can be read.
    const testing_support::ScreenStandIn<app::CourseDetailsRoute> details;
    app::FeedData post;
    post.id = "9";
    post.title = "New batch";
    // The type and the id decide what a tap opens: this pair is expected to lead to
    // `CourseDetails` with id 31, not to the post's own id 9.
    post.itemType = "1";
    post.itemId = "31";
    post.addedOn = QDateTime::currentDateTime();
    post.description =
        "<p>Plain words that fill the first line of the body.</p><p><a "
        "href=\"javascript:alert(1)\">not a link to follow</a></p>";
    auto* page = openScreen(new QWidget, u"Page"_qs);
    auto* card = new app::FeedCard(post, false, page);
    card->resize(360, 400);
    card->show();
    auto* body = card->findChild<QTextBrowser*>(u"feedDescription"_qs);
    ASSERT_TRUE(body);
    // The positions taken below come from the text's layout, so the body must have its height
    // first.
    ASSERT_TRUE(settle([&] { return body->height() > 0; }));
    // On the link: the link helper refuses the script, nothing opens.
    const QRect linkBox = body->cursorRect(body->document()->find(u"not a link"_qs));
    const int depth = nav.depth();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, linkBox.center() + QPoint(4, 0));
    // There is no event to wait for when nothing should open, so some time is given for a page to
    // appear before the depth is compared.
    testing_support::spin(50ms);
    EXPECT_EQ(nav.depth(), depth);
    // On the words: the post opens, as a tap anywhere else on the card does.
    const QRect wordsBox = body->cursorRect(body->document()->find(u"Plain words"_qs));
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, wordsBox.center());
    ASSERT_TRUE(settle([&] { return placeholderOnTop() != nullptr; }));
    EXPECT_EQ(nav.topRouteName(), u"CourseDetails"_qs);
    ASSERT_TRUE(placeholderOnTop()->route<app::CourseDetailsRoute>());
    EXPECT_EQ(placeholderOnTop()->route<app::CourseDetailsRoute>()->id, u"31"_qs);
}

TEST_F(CommunityWalkTest, FeedCardsAreReachedByTabAndOpenWithReturn) {
    testing_support::ScreenStandIn<app::MyImageViewerRoute> imageViewer;
    auto* feed = openScreen(new app::Feed(u"Feeds"_qs, QString(), true), u"Feed"_qs);
    ASSERT_TRUE(settle([&] { return feed->findChildren<app::FeedCard*>().size() == 8; }));
    slideIn();
    app::FeedCard* card = tabTo<app::FeedCard>();
    ASSERT_TRUE(card);
    // Return opens whichever card has the focus, so the test first makes sure which post that is;
    // the expected route belongs to post 1.
    ASSERT_EQ(card->post().id, "1") << "the first post comes first";
    press(Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return placeholderOnTop() != nullptr; }));
    EXPECT_EQ(nav.topRouteName(), u"MyImageViewer"_qs);
    ASSERT_TRUE(idle());
}

TEST_F(CommunityWalkTest, TheWheelPagesTheBlogsAtTheirEnd) {
    // Lower than the usual phone window, so that ten blogs are taller than the list and it can
    // scroll.
    nav.resize(390, 500);
    auto* blogs = openScreen(new app::Blogs(u"Blogs"_qs), u"Blogs"_qs);
    ASSERT_TRUE(settle([&] { return blogs->shownCount() == 10 && blogs->list(); }));
    QScrollBar* bar = blogs->list()->verticalScrollBar();
    // The range is set once the cards are laid out; with a maximum of 0 the wheel would have
    // nothing to move.
    ASSERT_TRUE(settle([&] { return bar->maximum() > 0; }));
    // Notch after notch down the list until the next page has come.
    for (int notch = 0; notch < 400 && blogs->shownCount() < 20; ++notch) {
        QWidget* viewport = blogs->list()->viewport();
        const QPoint at = viewport->rect().center();
        // A vertical angle delta of -120 is one notch of an ordinary mouse wheel, turned to scroll
        // down. The pixel delta is left empty, as such a wheel reports none.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // `sendEvent` delivers the notch at once, but the next page comes through the event loop,
        // which has to run between notches.
        QCoreApplication::processEvents();
    }
    // The loop may also end at its limit of 400 notches with a page still on its way, hence the
    // wait. Exactly 20 means one further page of ten: a page added twice would give 30 and fail.
    EXPECT_TRUE(settle([&] { return blogs->shownCount() == 20; }))
        << "bar at " << bar->value() << " of " << bar->maximum();
    ASSERT_TRUE(idle());
}

TEST_F(CommunityWalkTest, PhotoDoubtPagesKeepTheirBackArrowWhileTheyWait) {
    // The service takes its time: the list's page is waiting when it opens.
    answer("POST", "post/doubtnut_ask",
           Json{{"status", 200},
                {"message", "ok"},
                {"data",
                 {{"question_id", "q-100"},
                  {"ocr_text", "A ball"},
                  {"question_image", ""},
                  {"matched_questions", Json::array({{{"question_id", "m-1"},
                                                      {"ocr_text", "A ball is thrown"},
                                                      {"chapter", "Motion"},
                                                      {"subject", "Physics"},
                                                      {"resource_type", "video"}}})}}}},
           Json::object(), 200, 600);
    const QString picture = m_dir.filePath(u"question.png"_qs);
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(picture);
    // The path is captured by value because the picker is kept beyond this statement. It answers
    // in place of a file dialog, which would otherwise block the test.
    app::UploadMediaPopUp::setPicker(
        [picture](app::ImageSource, QWidget*) { return std::optional<QString>(picture); });
    auto* start = openScreen(new app::InstantDoubts(u"Quick Solutions"_qs), u"InstantDoubts"_qs);
    start->choose(app::ImageSource::gallery);
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"ViewAnswersListScreen"_qs; }));
    QWidget* list = nav.topRoute();
    // Checked without a wait, since it holds only until the delayed answer arrives. Anything slow
    // put before this line could let the matches replace the loading state.
    ASSERT_TRUE(list->findChild<app::Loading*>());
    auto* bar = list->findChild<app::CommonAppBar*>();
    ASSERT_TRUE(bar) << "the waiting page has its app bar";
    ASSERT_TRUE(settle([&] { return bar->backButton() && bar->backButton()->isVisible(); }));

    // The match comes; the keyboard opens it.
    ASSERT_TRUE(settle([&] { return list->findChild<QWidget*>(u"ViewAnswerListViewItem"_qs) != nullptr; }));
    slideIn();
    // The matched question is known by its object name and not by a class, so `tabTo` does not
    // serve here.
    QWidget* item = nullptr;
    for (int i = 0; i < 30 && !item; ++i) {
        if (focused() && focused()->objectName() == u"ViewAnswerListViewItem"_qs)
            item = focused();
        else
            press(Qt::Key_Tab);
    }
    ASSERT_TRUE(item) << "Tab reaches the matched question";
    // `Key_Enter` is the keypad's key, a different code from the `Key_Return` used in the other
    // tests.
    press(Qt::Key_Enter);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::ViewVideoAnswer*>(nav.topRoute()) != nullptr; }));
    EXPECT_TRUE(nav.topRoute()->findChild<app::CommonAppBar*>()) << "the answer's page has it in every state";
    ASSERT_TRUE(idle());
}

TEST_F(CommunityWalkTest, CardsCutLongTextsWithAnEllipsisAndReadAnyDate) {
    // `maxLines` and `width` go into the widget; `lines` and `cut` are what must come out.
    struct Case {
        QString text;
        int maxLines;
        int width;
        int lines;
        bool cut;
    };
    const QString longText =
        u"Results of the December test are out and the toppers of every batch are "
        "listed with their marks, their ranks and the questions most of them missed"_qs;
    // Both ways of running out of lines are covered: wrapping and line breaks in the text itself.
    // Four short lines with a limit of 3 give 3 lines and a cut even though each fits in 300
    // pixels, while the long text at 2000 pixels stays whole on one line.
    const Case cases[] = {
        {u"Short"_qs, 3, 300, 1, false},
        {longText, 3, 200, 3, true},
        {longText, 2, 200, 2, true},
        {longText, 3, 2000, 1, false},
        {u"first\nsecond\nthird\nfourth"_qs, 3, 300, 3, true},
        {u"first\nsecond"_qs, 3, 300, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.width));
        app::ElidedText text(c.text, c.maxLines);
        text.resize(c.width, text.heightForWidth(c.width));
        text.show();
        // The shown text carries its wrapping as line breaks, so three lines contain two of them.
        EXPECT_EQ(text.text().count(u'\n') + 1, c.lines);
        EXPECT_EQ(text.isElided(), c.cut);
        EXPECT_EQ(text.text().endsWith(QChar(0x2026)), c.cut);
        EXPECT_EQ(text.heightForWidth(c.width), c.lines * text.fontMetrics().lineSpacing());
        // The cut affects only what is shown; the whole text stays available.
        EXPECT_EQ(text.fullText(), c.text);
        // The width includes the ellipsis, so room for it must have been made on the last line.
        for (const QString& line : text.text().split(u'\n'))
            EXPECT_LE(text.fontMetrics().horizontalAdvance(line), c.width) << line.toStdString();
    }
    // The same card wider shows more of its text.
    app::ElidedText title(longText, 3);
    title.resize(200, 60);
    title.show();
    const QString narrow = title.text();
    // Only the width changes, so a longer text shows that a resize breaks the lines anew from the
    // full text and not from the one already cut.
    title.resize(1000, 60);
    EXPECT_GT(title.text().size(), narrow.size());

    // A blog whose date does not read still shows its card, with no age.
    app::BlogData blog;
    blog.title = "Study tip";
    blog.thumbnail = "";
    blog.datetime = "soon";
    std::unique_ptr<app::BlogCard> card;
    // Has to stop the test on a throw, because `card` would be null and the next line uses it.
    ASSERT_NO_THROW(card = std::make_unique<app::BlogCard>(blog));
    EXPECT_EQ(card->findChild<QLabel*>(u"blogAge"_qs)->text(), QString());
}

TEST_F(CommunityWalkTest, TheReviewCarouselSlidesOnOnlyWhileItsPageIsInView) {
    auto* page = openScreen(new QWidget, u"Home"_qs);
    auto* column = new QVBoxLayout(page);
    // A card takes 95 % of the width, which leaves a strip of its neighbours visible at the sides.
    // The height depends on the orientation, and both values are checked below.
    auto* carousel = new app::Carousel(
        {.viewportFraction = 0.95, .intervalMs = 4000, .slideMs = 800, .height = [](int, bool landscape) {
             return landscape ? 300 : 210;
         }});
    column->addWidget(carousel);
    // The stretch takes the spare height of the page, so the carousel is not pulled taller than it
    // asks to be.
    column->addStretch(1);
    std::vector<QWidget*> cards;
    for (const char* name : {"ravi", "meena", "asha"})
        cards.push_back(new app::TestimonialCard({"good", "4", name, ""}));
    carousel->setCards(cards);
    ASSERT_TRUE(settle([&] { return carousel->autoplays(); }));
    EXPECT_EQ(carousel->autoplayTimer().interval(), 4000);
    EXPECT_EQ(carousel->height(), 210);
    // In a carousel 400 wide, a card is 380 wide and starts at x 10.
    EXPECT_EQ(cards[0]->width(), qRound(carousel->width() * 0.95));
    EXPECT_EQ(cards[0]->x(), (carousel->width() - cards[0]->width()) / 2) << "the card in view is centred";

    // It slides on, the first after the last: each slide ends with the next card centred.
    const int centred = (carousel->width() - cards[0]->width()) / 2;
    // With three cards, the third step wraps from index 2 to 0.
    for (int expected : {1, 2, 0}) {
        // Stepping by hand spares the 4000 ms between automatic slides. The index changes at once,
        // while the card's position follows over the slide and is therefore waited for.
        carousel->next();
        EXPECT_EQ(carousel->currentIndex(), expected);
        EXPECT_TRUE(settle([&] { return cards[static_cast<std::size_t>(expected)]->x() == centred; }))
            << "card " << expected << " stopped at x " << cards[static_cast<std::size_t>(expected)]->x();
    }
    // Turned to landscape, it is taller.
    nav.resize(1000, 600);
    // Wider than tall counts as landscape, so the height function now gives 300 instead of 210.
    ASSERT_TRUE(settle([&] { return carousel->height() == 300; }));
    // Covered by another page, it stands still; uncovered, it goes on.
    openScreen(new QLabel(u"above"_qs), u"Above"_qs);
    ASSERT_TRUE(settle([&] { return !carousel->autoplays(); }));
    nav.pop();
    ASSERT_TRUE(settle([&] { return carousel->autoplays(); }));
}

// About 20 s: every community screen at two sizes, each pictured once its page has slid in and
// its list has come from the sandbox.
TEST_F(CommunityWalkTest, PicturesOfEveryScreenAtPhoneAndTabletSizes) {
    // Must come before the testimonials are built and before `bloc<app::DashboardBloc>()` is
    // called further down, as both rely on it being provided.
    providers.provide<app::DashboardBloc>([this] { return std::make_shared<app::DashboardBloc>(network); });
    auto* doubts = new app::Discussion(u"All Doubts"_qs, false, u"31"_qs, true);
    shoot(doubts, u"doubt_list"_qs, [&] { return doubts->findChildren<app::DoubtsCard*>().size() == 4; });
    app::DoubtData withComments;
    withComments.id = "301";
    withComments.userId = "42";
    withComments.userName = "Asha";
    withComments.doubt = "How is the work done by friction found on a rough incline?";
    withComments.teacherName = "R. Sharma";
    // Two hours back from the present, so the pictured age does not depend on the day the test
    // runs.
    withComments.datetime = QDateTime::currentDateTime().addSecs(-7200);
    auto* comments = new app::AddComments(withComments);
    shoot(comments, u"comments"_qs,
          [&] { return !comments->findChildren<app::AddDoubtCommentCard*>().empty(); });
    auto* form = new app::AddDiscusstion(false, u"31"_qs);
    shoot(form, u"post_form"_qs, [&] { return form->findChild<QWidget*>(u"teacherPicker"_qs)->isVisible(); });
    // Nothing to wait for here; `picture` itself still gives the page time to slide in.
    shoot(new app::HelpAndFeedback, u"help"_qs, [] { return true; });
    auto* start = new app::InstantDoubts(u"Quick Solutions"_qs);
    shoot(start, u"photo_doubt_start"_qs, [] { return true; });

    const QString file = m_dir.filePath(u"question.png"_qs);
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(file);
    app::UploadMediaPopUp::setPicker(
        [file](app::ImageSource, QWidget*) { return std::optional<QString>(file); });
    // Opened with `openScreen` and not `shoot`, because choosing a picture pushes the list of
    // matches on top and both pages must stay while the answer is shown.
    auto* again = openScreen(new app::InstantDoubts(u"Quick Solutions"_qs), u"InstantDoubts"_qs);
    again->choose(app::ImageSource::gallery);
    ASSERT_TRUE(settle([&] { return nav.topRoute()->findChild<QWidget*>(u"ViewAnswerListViewItem"_qs); }));
    picture(u"matches"_qs);
    const app::LoadAnswer request{u"q-100"_qs, u"m-1"_qs};
    // The same request goes to the bloc and to the page, so the answer being loaded is the one the
    // page is opened for.
    bloc<app::ViewAnswerBloc>()->add(request);
    auto* answer = new app::ViewVideoAnswer(request);
    shoot(answer, u"answer"_qs, [&] { return answer->findChild<app::DoubtnutVideoWidget*>() != nullptr; });
    // `shoot` has already popped the answer. These two take away the list of matches and then the
    // start page under it, so the feed opens from the same depth as the earlier screens.
    nav.pop();
    nav.pop();

    auto* feed = new app::Feed(u"Feeds"_qs, QString(), true);
    shoot(feed, u"feed"_qs, [&] { return !feed->findChildren<app::FeedCard*>().empty(); });
    auto* blogs = new app::Blogs(u"Blogs"_qs);
    shoot(blogs, u"blogs"_qs, [&] { return blogs->shownCount() > 0; });
    // The testimonials are a section and not a page, so a plain widget holds them, with a stretch
    // to keep them at the top.
    auto* home = new QWidget;
    auto* column = new QVBoxLayout(home);
    auto* reviews = new app::Testimonials;
    column->addWidget(reviews);
    column->addStretch(1);
    // The event is sent here because the page around the section is a bare widget that asks for
    // nothing itself.
    bloc<app::DashboardBloc>()->add(app::LoadTestimonials{});
    shoot(home, u"testimonials"_qs, [&] { return !reviews->carousel()->cards().empty(); });
    shoot(new app::WriteTestimonial, u"write_testimonial"_qs, [] { return true; });
    auto* offers = new app::CounsellingPage(u"Counselling"_qs);
    shoot(offers, u"counselling"_qs,
          [&] { return offers->findChild<QPushButton*>(u"buyButton"_qs) != nullptr; });
    auto* alerts = new app::JobAlertsCombinedScreen(u"Job Alerts"_qs);
    shoot(alerts, u"job_alerts"_qs, [&] { return !alerts->findChildren<app::VacancyCard*>().empty(); });
    ASSERT_TRUE(idle());
}

}  // namespace
}  // namespace community_walk_test
