/*
 * Operates the profile form and its code dialog by clicks and typed text and checks the route
 * stack, the messages and the requests that follow. A change of name goes straight to the update
 * and then home, while a new phone first opens the code dialog, and an accepted code leads to the
 * same update. A wait dialog lies on the stack during a save and stays under the code dialog, so
 * each way out has to remove it. Tests that type a phone must lift the flavor's restriction before
 * the screen is opened.
 */
#include <QLineEdit>
#include <QPushButton>

#include "app/screens/home.h"
#include "app/screens/profile/profile_update_otp_verification_dialog.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/profile_routes.h"
#include "app/screens/sign_in/otp_input.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "tests/app/profile/profile_screens_fixture.h"
#include "tests/app/support/flavor_scope.h"
#include "tools/sandbox/sandbox_response.h"

using namespace app;
using namespace std::chrono_literals;
using testing_support::spin;
using testing_support::waitUntil;

namespace profile_test {
namespace {

// The base fixture supplies the "below" route and user "42"; the tests name the whole stack, so
// "below" shows up in their expected lists.
class UpdateProfileScreenTest : public ProfileScreensTest {
public:
    // Goes through screenFor, so the mapping from route to screen is tested along with the form.
    // The name and phone match the stored session, which makes saving an untouched form count as
    // no change.
    UpdateProfile* openProfile() {
        auto* screen =
            qobject_cast<UpdateProfile*>(screenFor(UpdateProfileRoute{{.name = u"Asha"_qs,
                                                                       .phone = u"9000000042"_qs,
                                                                       .district = u"Pune"_qs,
                                                                       .email = u"u42@mail.in"_qs}}));
        EXPECT_NE(screen, nullptr);
        if (screen) push(screen);
        return screen;
    }
    static QLineEdit* input(LabelWithInput* field) { return field->field()->lineEdit(); }

    // The code dialog over the profile screen, for a new phone (the flavor lets it be edited).
    ProfileUpdateOtpVerificationDialog* openCodeDialog(UpdateProfile* screen) {
        // The number must differ from the 9000000042 the form opened with, or no code is requested
        // and the wait below runs out. In that case null is returned, and callers assert on it.
        retype(input(screen->phoneField()), u"9876543210"_qs);
        click(screen->saveButton());
        EXPECT_TRUE(waitUntil([&] { return screen->codeDialog() != nullptr; }));
        return screen->codeDialog();
    }
    // Returns right after the click; the result arrives later, so callers wait for it.
    void verify(ProfileUpdateOtpVerificationDialog* dialog, const QString& code) {
        dialog->codeInput()->setText(code);
        click(dialog->verifyButton());
    }
    std::size_t homesOnStack() const {
        std::size_t count = 0;
        // The comparison is worked out before the addition and gives 1 for a match and 0
        // otherwise.
        for (const QString& name : nav->routeNames()) count += name == u"Home"_qs;
        return count;
    }

    // A member, so each test gets its own, as GoogleTest builds a new fixture object for each
    // test.
    testing_support::FlavorScope flavor;
};

TEST_F(UpdateProfileScreenTest, SaveWithoutAChangeClosesTheWaitDialogAndTheScreenAndSendsNothing) {
    UpdateProfile* screen = openProfile();
    // Nothing was typed. The form closes by itself, and the wait dialog has to go with it, so just
    // "below" is left.
    click(screen->saveButton());
    EXPECT_TRUE(waitForRoutes({u"below"_qs}));
    EXPECT_TRUE(sent("post/update_profilev3").empty());
    EXPECT_TRUE(sent("get/sendotpv2").empty());
}

TEST_F(UpdateProfileScreenTest, ANewNameIsSentOnceAndEndsOnHome) {
    UpdateProfile* screen = openProfile();
    // This test leaves the flavor as it is: phone and email are locked and the name is what can be
    // changed.
    EXPECT_FALSE(input(screen->phoneField())->isEnabled());
    EXPECT_FALSE(input(screen->emailField())->isEnabled());
    retype(input(screen->nameField()), u"Asha Rao"_qs);
    click(screen->saveButton());
    ASSERT_NE(waitForTop<Home>(), nullptr);
    EXPECT_EQ(takeMessage(), QString::fromLatin1(UpdateProfile::kUpdated));
    // Home takes the place of the profile form instead of lying on top of it.
    EXPECT_EQ(nav->routeNames(), (QStringList{u"below"_qs, u"Home"_qs}));
    const auto updates = sent("post/update_profilev3");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].param("name"), std::optional<std::string>("Asha Rao"));
    // Fields that were not edited are sent along with their old values; a photo that was not
    // chosen is left out.
    EXPECT_EQ(updates[0].param("phone"), std::optional<std::string>("9000000042"));
    EXPECT_EQ(updates[0].param("district"), std::optional<std::string>("Pune"));
    EXPECT_EQ(updates[0].param("photo_url"), std::nullopt);
    EXPECT_TRUE(sent("get/sendotpv2").empty());
    EXPECT_EQ(LocalRepo::getUserData()->name, "Asha Rao");
}

TEST_F(UpdateProfileScreenTest, EveryFailedSaveClosesTheWaitDialogAndSaysWhy) {
    flavor->profileUpdateRestriction = false;
    // An empty message means that the exact text is not fixed, and the test then looks at its
    // beginning alone.
    struct Case {
        const char* name;
        const char* newName;
        const char* newPhone;
        std::function<void(UpdateProfileScreenTest&)> routes;
        QString message;
    };
    // The three cases fail at different points. The first keeps the phone, so it is refused at the
    // update itself; the second is stopped by the phone rule; the third has a good number, but the
    // request for a code fails.
    const std::vector<Case> cases = {
        {"refused update", "Asha Rao", "9000000042",
         [](auto& t) {
             // The text in "data" follows the general message on a line of its own; "no" is not
             // shown.
             t.answer("POST", "post/update_profilev3",
                      signin_test::Json{{"status", 500}, {"message", "no"}, {"data", "Name not allowed"}});
         },
         u"Error updating your profile\nName not allowed"_qs},
        {"invalid phone", "Asha", "98765", [](auto&) {}, u"Invalid Phone Number"_qs},
        {"code not sent",
         "Asha",
         "9876543210",
         [](auto& t) { t.answer("GET", "get/sendotpv2", envelope(500, nullptr, "gateway down"), 500); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer has to be in place before the form is saved.
        c.routes(*this);
        UpdateProfile* screen = openProfile();
        retype(input(screen->nameField()), QString::fromLatin1(c.newName));
        retype(input(screen->phoneField()), QString::fromLatin1(c.newPhone));
        click(screen->saveButton());
        const QString message = takeMessage();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(message, c.message);
        } else {
            EXPECT_TRUE(message.startsWith(QString::fromLatin1(UpdateProfile::kUpdateFailed)))
                << message.toStdString();
        }
        // The wait dialog may close a moment after the message, so the stack is looked at once it
        // is gone. The same form must then be on top, ready for another try.
        EXPECT_TRUE(waitForNoWaitDialog());
        EXPECT_EQ(nav->topRoute(), screen);
        EXPECT_EQ(screen->codeDialog(), nullptr);
        // Takes the form away so that the next case starts over "below" again; the short spin lets
        // the removal run.
        nav->pop();
        spin(20ms);
    }
}

TEST_F(UpdateProfileScreenTest, AWrongCodeInAnyLetterCaseMarksTheCellsAndKeepsTheDialog) {
    flavor->profileUpdateRestriction = false;
    struct Case {
        const char* name;
        int httpStatus;
        signin_test::Json body;
    };
    // The same refusal comes in three shapes: as an HTTP 400, as a 500 in capitals, and as an HTTP
    // 200 whose body says 401. All of them must be recognised by their text and shown with the
    // same label.
    const std::vector<Case> cases = {
        {"refused with 400", 400, envelope(400, nullptr, "Invalid OTP")},
        {"upper-case text", 500, envelope(500, nullptr, "INVALID OTP")},
        {"refusal in the body", 200, envelope(401, nullptr, "invalid otp")},
    };
    UpdateProfile* screen = openProfile();
    // One dialog serves all the attempts, which also shows that it can be used again after a
    // refusal.
    ProfileUpdateOtpVerificationDialog* dialog = openCodeDialog(screen);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer("GET", "get/otpverifywithoutuser", c.body, c.httpStatus);
        verify(dialog, u"1234"_qs);
        EXPECT_TRUE(waitUntil([&] { return dialog->codeInput()->isInErrorState(); }));
        EXPECT_TRUE(dialog->errorLabel()->isVisibleTo(dialog));
        EXPECT_EQ(dialog->errorLabel()->text(), u"Invalid OTP"_qs);
        // The next round clicks verify again, so the dialog must have finished with this answer
        // first.
        EXPECT_TRUE(waitUntil([&] { return !dialog->isWaiting(); }));
        EXPECT_EQ(nav->topRoute(), dialog);
        EXPECT_TRUE(sent("post/update_profilev3").empty());
    }
    // Another failure is told and the dialog stays for another try.
    answer("GET", "get/otpverifywithoutuser", envelope(500, nullptr, "Server busy"), 500);
    // This failure does not speak of a wrong code, so it is reported as a message with the
    // server's own text.
    verify(dialog, u"1234"_qs);
    EXPECT_EQ(takeMessage(), u"Server busy"_qs);
    EXPECT_TRUE(waitUntil([&] { return !dialog->isWaiting(); }));
    EXPECT_EQ(nav->topRoute(), dialog);

    // Cancel closes just the dialog and the wait dialog under it.
    click(dialog->cancelButton());
    EXPECT_TRUE(waitForRoutes({u"below"_qs, u"UpdateProfile"_qs}));
}

TEST_F(UpdateProfileScreenTest, AnAcceptedCodeUpdatesTheProfileAndNavigatesOnce) {
    flavor->profileUpdateRestriction = false;
    UpdateProfile* screen = openProfile();
    ProfileUpdateOtpVerificationDialog* dialog = openCodeDialog(screen);
    ASSERT_NE(dialog, nullptr);
    // The wait dialog of the save is still there under the code dialog. Leaving the code dialog
    // therefore means removing two routes.
    EXPECT_EQ(nav->routeNames(), (QStringList{u"below"_qs, u"UpdateProfile"_qs, u"loaderDialog"_qs,
                                              u"ProfileUpdateOtpVerificationDialog"_qs}));
    const auto codes = sent("get/sendotpv2");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].queryValue("phone"), std::optional<std::string>("9876543210"));
    verify(dialog, u"1234"_qs);
    ASSERT_NE(waitForTop<Home>(), nullptr);
    EXPECT_EQ(takeMessage(), QString::fromLatin1(UpdateProfile::kUpdated));
    // Leaves time for a second navigation to show itself; checked at once, a double Home could be
    // missed.
    spin(100ms);
    EXPECT_EQ(nav->routeNames(), (QStringList{u"below"_qs, u"Home"_qs}));
    EXPECT_EQ(homesOnStack(), 1u);
    const auto updates = sent("post/update_profilev3");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].param("phone"), std::optional<std::string>("9876543210"));
    // The new phone reaches the stored session as well as the server.
    EXPECT_EQ(LocalRepo::getUserData()->phone, "9876543210");
}

TEST_F(UpdateProfileScreenTest, AFailedUpdateAfterTheCodeClosesBothDialogs) {
    flavor->profileUpdateRestriction = false;
    // Set before the form opens. The code itself is accepted in this test, and it is the update
    // after it that is refused.
    answer("POST", "post/update_profilev3",
           signin_test::Json{{"status", 500}, {"message", "no"}, {"data", "Phone already in use"}});
    UpdateProfile* screen = openProfile();
    ProfileUpdateOtpVerificationDialog* dialog = openCodeDialog(screen);
    ASSERT_NE(dialog, nullptr);
    verify(dialog, u"1234"_qs);
    EXPECT_EQ(takeMessage(), u"Error updating your profile\nPhone already in use"_qs);
    // Both dialogs go and the form stays, so the user can change the number and save again.
    EXPECT_TRUE(waitForRoutes({u"below"_qs, u"UpdateProfile"_qs}));
}

}  // namespace
}  // namespace profile_test
