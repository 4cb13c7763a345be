/*
 * Drives the YouTube membership card against a test server and a backend of live nodes, and checks
 * both what is shown and what is requested. The status request picks the disconnect, connect or
 * error panel. Connecting opens a linking address and shows a live wait, which ends once the
 * user's `ytData/` node holds a boolean `success`; the card then removes the node and asks the
 * status again. A confirmed success or a finished disconnect also reloads the bonus episodes.
 * Answers have to be set before the step that requests them, so the order of lines in each test
 * matters.
 */
#include <QDir>
#include <QUrlQuery>

#include "app/base/logging_helper.h"
#include "app/helpers/style_helper.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/bonus_episodes/membership_card_fixture.h"

namespace bonus_test {
namespace {

using Status = app::ConnectYouTubeState::Status;

enum class Panel { disconnect, connect, error };

// Connect is the fallback: it is returned whenever neither the error nor the disconnect panel is
// visible, so also during the live wait, when the connect panel itself is hidden. Tests that must
// tell those two apart also look at `connectPanel()` or `liveView()`.
Panel shownPanel(app::ConnectYouTubeWidget* card) {
    if (card->errorText()->isVisible()) return Panel::error;
    if (card->disconnectPanel()->isVisible()) return Panel::disconnect;
    return Panel::connect;
}

TEST_F(MembershipCardTest, TheStatusInAnyLetterCaseDecidesThePanel) {
    struct Case {
        const char* name;
        Json status;
        int httpStatus;
        Panel panel;
    };
    // Only the two listed status words count, whatever their case. A number or a missing status is
    // not an error but means "not connected"; the error text needs a failed request.
    const Case cases[] = {
        {"connected", Json("connected"), 200, Panel::disconnect},
        {"upper case", Json("CONNECTED"), 200, Panel::disconnect},
        {"waiting, mixed case", Json("Waiting_For_Verification"), 200, Panel::disconnect},
        {"another value", Json("disconnected"), 200, Panel::connect},
        {"a number", Json(1), 200, Panel::connect},
        {"missing", Json(), 200, Panel::connect},
        {"a failed request", Json(), 500, Panel::error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty request list and sets its answer before the card opens,
        // because showing the card is what sends the request.
        server.clearRequests();
        answerStatus(c.status, c.httpStatus);
        app::ConnectYouTubeWidget* card = openCard();
        EXPECT_EQ(shownPanel(card), c.panel);
        EXPECT_FALSE(card->liveView()->isVisible());
        if (c.panel == Panel::error) {
            EXPECT_FALSE(card->connectPanel()->isVisible());
            EXPECT_EQ(card->errorText()->text(), u"Error loading data"_qs);
        }
        nav.pop();
    }
}

// The status is asked when the card is shown, first and again, never on a redraw or resize.
TEST_F(MembershipCardTest, TheStatusIsAskedWhenShownNotWhenRedrawn) {
    app::ConnectYouTubeWidget* card = openCard();
    EXPECT_EQ(statusAsked(), 1u);
    card->update();
    card->resize(card->width() + 40, card->height() + 10);
    card->repaint();
    // The request would go out asynchronously, so the loop runs for 100 ms; counting at once would
    // pass even if the resize had asked again.
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(statusAsked(), 1u);
    (void)nav.push(new QLabel(u"over"_qs), u"Over"_qs);
    // The covering page gets time to show, so that the card is really hidden and the pop below
    // counts as a second showing.
    testing_support::spin(std::chrono::milliseconds(30));
    nav.pop();
    EXPECT_TRUE(testing_support::waitUntil([&] { return statusAsked() == 2; }));
}

TEST_F(MembershipCardTest, TheLinkingAddressCarriesTheCipherAndTokenIntactAndIsNeverLogged) {
    // A user id whose cipher text holds "+", "/" and "=".
    for (int id = 1; id < 5000; ++id) {
        // The search tries ids 1 to 4999 and keeps the first whose cipher has all three characters
        // that a query string can spoil.
        const QString cipher = app::Security::encrypt(QString::number(id));
        if (cipher.contains(u'+') && cipher.contains(u'/') && cipher.contains(u'=')) {
            userId = std::to_string(id);
            break;
        }
    }
    // The session has to hold the chosen id before the card opens. The cipher is then computed a
    // second time as the expected value, which works because encrypting the same id gives the same
    // text.
    storeSession(userId);
    const QString cipher = app::Security::encrypt(QString::fromStdString(userId));
    ASSERT_TRUE(cipher.contains(u'+') && cipher.contains(u'/'));
    QStringList logged;
    // The hook holds a reference to the local `logged`, so it is cleared below before the list
    // goes out of scope. It covers the opening of the card and the whole connect step.
    app::dLogHook() = [&logged](const QString& line) { logged << line; };

    app::ConnectYouTubeWidget* card = openCard();
    connectFrom(card);
    app::dLogHook() = {};

    ASSERT_EQ(opened.size(), 1u);
    const QUrl page = opened.front();
    EXPECT_EQ(page.scheme(), u"https"_qs);
    EXPECT_EQ(page.host(), u"link.example"_qs);
    EXPECT_EQ(page.path(), u"/get/youtube-data"_qs);
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue(u"version"_qs, QUrl::FullyDecoded), u"3"_qs);
    EXPECT_EQ(query.queryItemValue(u"token"_qs, QUrl::FullyDecoded), cipher);
    EXPECT_EQ(query.queryItemValue(u"token_a"_qs, QUrl::FullyDecoded), QString::fromLatin1(kToken));
    // Read back as a server reads a form value, a "+" left bare would become a blank.
    QString sent = page.query(QUrl::FullyEncoded);
    // A plus sign must travel as "%2B"; the check is on the fully encoded query, because a decoded
    // one would show the plus either way.
    EXPECT_FALSE(sent.contains(u'+'));
    // The replacement plays the part of a form decoder: a bare "a+b" would come back as "a b" and
    // miss the cipher, while "a%2Bb" is left alone and decodes to "a+b".
    EXPECT_EQ(QUrlQuery(sent.replace(u'+', u' ')).queryItemValue(u"token"_qs, QUrl::FullyDecoded), cipher);
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(cipher)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"one+time"_qs)) << line.toStdString();
    }
    EXPECT_EQ(requestsTo("auth/getOneTimeToken"), 1u);
}

TEST_F(MembershipCardTest, ASuccessIsConfirmedByTheStatusAndReloadsTheBonusEpisodes) {
    app::ConnectYouTubeWidget* card = openCard();
    connectFrom(card);
    // Passes through the fallback of `shownPanel`: no panel is visible at this point, which the
    // next check on the connect panel makes plain.
    EXPECT_EQ(shownPanel(card), Panel::connect) << "the connect panel gives way to the wait";
    EXPECT_FALSE(card->connectPanel()->isVisible());
    // The new status goes in before the node is written, since the write is what makes the card
    // ask again; in the other order the card could still read the old answer.
    answerStatus(Json("connected"));
    backend.setNode("ytData/" + node(), {{"success", true}});

    ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectPanel()->isVisible(); }));
    EXPECT_FALSE(card->liveView()->isVisible());
    // The card removes the node after reading it, so an old result cannot end a later wait.
    EXPECT_TRUE(nodeValue().is_null());
    // One request came from opening the card and one from confirming the success.
    EXPECT_EQ(statusAsked(), 2u);
    EXPECT_TRUE(testing_support::waitUntil([&] { return bonusLoads() == 1; }));
}

TEST_F(MembershipCardTest, ASuccessTheServerDoesNotConfirmShowsTheConnectPanelAgain) {
    app::ConnectYouTubeWidget* card = openCard();
    connectFrom(card);
    // The status answer is left as it was when the card opened, so the flag says success while the
    // server does not. The server's word wins.
    backend.setNode("ytData/" + node(), {{"success", true}});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !card->liveView()->isVisible(); }));
    EXPECT_EQ(shownPanel(card), Panel::connect);
    EXPECT_EQ(statusAsked(), 2u);
}

TEST_F(MembershipCardTest, OnlyAFlagEndsTheWait) {
    app::ConnectYouTubeWidget* card = openCard();
    connectFrom(card);
    // Near misses of the expected value: the text "true", the number 1, a boolean under another
    // key, and a value that is not an object at all.
    for (const Json& value :
         {Json{{"success", "true"}}, Json{{"success", 1}}, Json{{"other", true}}, Json("x")}) {
        SCOPED_TRACE(value.dump());
        backend.setNode("ytData/" + node(), value);
        testing_support::spin(std::chrono::milliseconds(80));
        EXPECT_TRUE(card->liveView()->isVisible());
        // An unusable value stays in the node. Only a boolean `success` is consumed, so the wait
        // can still end properly on a later write.
        EXPECT_EQ(nodeValue(), value);
    }
    EXPECT_EQ(statusAsked(), 1u);
    EXPECT_EQ(bonusLoads(), 0u);
}

TEST_F(MembershipCardTest, AFailureShowsItsMessageOneSecondAfterTheNodeIsRemoved) {
    app::ConnectYouTubeWidget* card = openCard();
    connectFrom(card);
    backend.setNode("ytData/" + node(), {{"success", false}});
    // The node goes at once, while the message is held back by a timer; the two are therefore
    // checked apart.
    ASSERT_TRUE(testing_support::waitUntil([&] { return nodeValue().is_null(); }));
    testing_support::spin(std::chrono::milliseconds(50));
    auto* snackBars = platform::SnackBarHost::of(card);
    ASSERT_TRUE(snackBars);
    // The timer follows the seam's clock and not real time: the 50 ms spun above do not count, or
    // 999 more would already have passed the second. The one further millisecond below makes
    // exactly 1000.
    app::TimerSeam::advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(card->liveView()->isVisible()) << "the wait keeps its text while the failure is carried out";
    EXPECT_TRUE(snackBars->currentMessage().isEmpty());

    app::TimerSeam::advance(std::chrono::milliseconds(1));
    EXPECT_EQ(snackBars->currentMessage(), u"Encountered an unexpected error, Please retry ! "_qs);
    EXPECT_FALSE(card->liveView()->isVisible());
    EXPECT_TRUE(card->connectPanel()->isVisible());
    // A failure asks for the status again, as a success does, but leaves the bonus episodes alone.
    EXPECT_TRUE(testing_support::waitUntil([&] { return statusAsked() == 2; }));
    EXPECT_EQ(bonusLoads(), 0u);
}

TEST_F(MembershipCardTest, TheDisconnectDialogClosesOnNoStaysOnAFailureAndReloadsOnSuccess) {
    answerStatus(Json("connected"));
    app::ConnectYouTubeWidget* card = openCard();
    tap(card->disconnectPanel());
    ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectDialog() != nullptr; }));
    QWidget* dialog = card->disconnectDialog();
    EXPECT_TRUE(dialog->findChild<QLabel*>()->text() ==
                u"Are you sure you want to disconnect the membership?"_qs);
    tap(dialog->findChild<QPushButton*>(u"No"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectDialog() == nullptr; }));
    // Answering "No" closes the dialog without sending anything.
    EXPECT_EQ(requestsTo("ytsubscription/disconnectYT"), 0u);

    answerDisconnect(500);
    tap(card->disconnectPanel());
    ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectDialog() != nullptr; }));
    dialog = card->disconnectDialog();
    tap(dialog->findChild<QPushButton*>(u"Yes"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return requestsTo("ytsubscription/disconnectYT") == 1; }));
    // The wait above ends when the request is recorded, which may be before its answer is handled.
    // The extra 100 ms give a wrongly closing dialog time to close.
    testing_support::spin(std::chrono::milliseconds(100));
    // Comparing the pointer also rules out a dialog that closed and was replaced by a new one.
    EXPECT_EQ(card->disconnectDialog(), dialog) << "a failed disconnect leaves the dialog open";
    EXPECT_EQ(bonusLoads(), 0u);

    // Both answers are set before the tap, because a successful disconnect leads straight to a new
    // status request. The dialog from the failed try is used again, as it never closed.
    answerDisconnect(200);
    answerStatus(Json("not_connected"));
    tap(dialog->findChild<QPushButton*>(u"Yes"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectDialog() == nullptr; }));
    // The episodes load again although the membership is gone, and the status decides the panel.
    EXPECT_TRUE(testing_support::waitUntil([&] { return bonusLoads() == 1; }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return card->connectPanel()->isVisible(); }));
    // One request from the opening and one after the successful disconnect; neither "No" nor the
    // failed try asked for the status.
    EXPECT_EQ(statusAsked(), 2u);
}

TEST_F(MembershipCardTest, OnlyThePlimsworthFlavorPutsTheCardAboveFolderLists) {
    // The card has no parent here, so the smart pointer owns it and deletes it.
    std::unique_ptr<QWidget> card(app::StyleHelper::getLeadingCustomWidgetForFolderCourses());
    EXPECT_TRUE(qobject_cast<app::ConnectYouTubeWidget*>(card.get()));
    // The flavor is read at each call, so changing it between two calls is enough to turn the card
    // off.
    app::FlavorConfig::instance().flavor = app::Flavors::velmora_classes;
    EXPECT_EQ(app::StyleHelper::getLeadingCustomWidgetForFolderCourses(), nullptr);
    // A card made and dropped without being shown asked nothing.
    card.reset();
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(statusAsked(), 0u);
}

}  // namespace
}  // namespace bonus_test

namespace bonus_test {
namespace {

// Pictures of the card's panels at phone and tablet sizes, for a person to look at.
TEST_F(MembershipCardTest, PicturesOfTheCardsPanels) {
    const std::pair<const char*, QSize> sizes[] = {{"phone", {390, 844}}, {"tablet", {1024, 768}}};
    for (const auto& [size, pixels] : sizes) {
        SCOPED_TRACE(size);
        nav.resize(pixels);
        // `size` is a structured binding, which lambdas cannot capture directly before C++20,
        // hence the copy made in the capture list.
        const auto save = [&, size = size](const char* panel) {
            // Gives layout, animations and pending paints time to settle before the window is
            // grabbed.
            testing_support::spin(std::chrono::milliseconds(80));
            const QString path = QDir(testing_support::artefactDir(u"free_classes"_qs))
                                     .filePath(u"membership_card_"_qs + QString::fromLatin1(panel) + u"_"_qs +
                                               QString::fromLatin1(size) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
        };
        server.clearRequests();
        answerStatus(Json("not_connected"));
        app::ConnectYouTubeWidget* card = openCard();
        save("connect");
        connectFrom(card);
        save("connecting");
        nav.pop();

        server.clearRequests();
        answerStatus(Json("connected"));
        card = openCard();
        // Asserted and not merely expected, so that no picture of the wrong panel is saved under
        // this name.
        ASSERT_TRUE(card->disconnectPanel()->isVisible());
        save("disconnect");
        tap(card->disconnectPanel());
        ASSERT_TRUE(testing_support::waitUntil([&] { return card->disconnectDialog() != nullptr; }));
        save("disconnect_dialog");
        // The first pop takes away the dialog, the second the card beneath it.
        nav.pop();
        nav.pop();

        server.clearRequests();
        answerStatus(Json(), 500);
        card = openCard();
        ASSERT_TRUE(card->errorText()->isVisible());
        save("error");
        nav.pop();
    }
}

}  // namespace
}  // namespace bonus_test
