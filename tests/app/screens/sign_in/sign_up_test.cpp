/*
 * Drives the OTP sign-up form and its additional registration fields through their widgets, with
 * the fixture's sandbox server recording what is sent. A form test opens OtpSignUp with a phone
 * number or an email address, fills the inputs and presses save, then reads either the message
 * shown or the recorded post/update_profile request. The form works on the incomplete user that
 * SetUp stores, so that user has to be in place before the form opens. The two tests at the end
 * build AdditionalRegistrationFieldWidget objects directly and chain them by hand: a choice in the
 * first travels as a changed TextValue to the second.
 */
#include "app/screens/sign_in/additional_registration_field_widget.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/otp_sign_up.h"
#include "app/screens/sign_in/registration_states.h"
#include "app/screens/sign_in/text_value.h"
#include "tests/app/support/sign_in_screens_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <thread>

using namespace app;
using signin_screens_test::SignInScreensTest;
using namespace std::chrono_literals;
using Fields = sandbox::Fields;

namespace {

class SignUpTest : public SignInScreensTest {
public:
    // The state an OTP check leaves for a new account: only its credentials.
    void SetUp() override {
        SignInScreensTest::SetUp();
        // The id 77 comes back as the userid of the forms sent below, so the two must stay in
        // step.
        LocalRepo::setUserIdForIncompleteUser(OtpSignInUserModel::fromJson(user("77", "User")));
    }
    // The identifier decides which contact input is locked: a phone number fills and disables the
    // phone input, an email address disables the email input and leaves the phone empty.
    OtpSignUp* openForm(const QString& identifier) { return open(new OtpSignUp(identifier)); }
    // Leaves the terms box alone, so a test ticks it itself. The state is an index into the
    // choice, where 0 counts as no state chosen.
    void fill(OtpSignUp* form, const QString& name, const QString& email, const QString& password,
              int state) {
        retype(form->nameInput(), name);
        // On a form opened with an address this input is locked, and the email argument then has
        // no effect.
        if (form->emailInput()->isEnabled()) retype(form->emailInput(), email);
        retype(form->passwordInput(), password);
        form->stateChoice()->setCurrentIndex(state);
    }
};

TEST_F(SignUpTest, SaveChecksTheTermsThenEachFieldInOrder) {
    OtpSignUp* form = openForm(u"9123456789"_qs);
    EXPECT_EQ(form->phoneInput()->text(), u"9123456789"_qs);
    EXPECT_FALSE(form->phoneInput()->isEnabled());
    EXPECT_TRUE(form->emailInput()->isEnabled());
    EXPECT_EQ(form->stateChoice()->count(), 38);
    EXPECT_EQ(form->stateValue(), u"State"_qs);

    struct Case {
        bool terms;
        QString name, email, password;
        int state;
        QString message;
    };
    // The choice keeps the order of RegistrationStates::all(), so a position in that list serves
    // as the index to select.
    const int kerala = static_cast<int>(RegistrationStates::all().indexOf(u"Kerala"_qs));
    // Each row corrects what the row before was refused for and leaves the later inputs wrong, so
    // the messages show the order: terms, name, email, password, state. Passwords are measured
    // without the blanks around them: "ab    " has six characters but counts as two, while
    // "123456" passes and lets the state be reached.
    const std::vector<Case> cases = {
        // Without the box ticked only the terms are mentioned, whatever the fields hold.
        {false, u""_qs, u"bad"_qs, u""_qs, 0, u"Agree the Terms and Conditions to proceed."_qs},
        {true, u"  "_qs, u"bad"_qs, u""_qs, 0, u"Invalid Name"_qs},
        {true, u"Ravi"_qs, u"ravi@"_qs, u""_qs, 0, u"Invalid Email Address"_qs},
        {true, u"Ravi"_qs, u"ravi@velmora.example"_qs, u"      "_qs, 0,
         u"Password must be at least 6 letter"_qs},
        {true, u"Ravi"_qs, u"ravi@velmora.example"_qs, u"12345"_qs, 0,
         u"Password must be at least 6 letter"_qs},
        {true, u"Ravi"_qs, u"ravi@velmora.example"_qs, u"ab    "_qs, 0,
         u"Password must be at least 6 letter"_qs},
        {true, u"Ravi"_qs, u"ravi@velmora.example"_qs, u"123456"_qs, 0, u"Invalid State"_qs},
    };
    for (const Case& c : cases) {
        form->termsBox()->setChecked(c.terms);
        fill(form, c.name, c.email, c.password, c.state);
        click(form->saveButton());
        EXPECT_EQ(takeMessage(), c.message) << c.message.toStdString();
    }
    // None of the seven refused presses may have reached the server.
    EXPECT_TRUE(sent("post/update_profile").empty());

    // All good: one form in the server's order; the empty extra fields send no key of their own.
    fill(form, u"Ravi Kumar"_qs, u"ravi@velmora.example"_qs, u" secret1 "_qs, kerala);
    // The terms box is still ticked from the last row, which is why this press gets through
    // without setting it.
    click(form->saveButton());
    ASSERT_TRUE(waitForRoutes({u"Home"_qs}));
    const auto saved = sent("post/update_profile");
    ASSERT_EQ(saved.size(), 1u);
    // The password was typed with a blank on each side and arrives as secret1. The district is
    // sent even when empty, unlike the extra fields. Comparing the whole form also catches a key
    // too many.
    const Fields expected = {{"userid", "77"},
                             {"name", "Ravi Kumar"},
                             {"phone", "9123456789"},
                             {"state", "Kerala"},
                             {"email", "ravi@velmora.example"},
                             {"password", "secret1"},
                             {"district", ""}};
    EXPECT_EQ(fields(saved[0]), expected);
    const auto stored = LocalRepo::getUserData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Ravi Kumar");
}

TEST_F(SignUpTest, OpenedWithAnEmailItSendsWhatWasTypedAndTheExtraFieldsThatHoldText) {
    OtpSignUp* form = openForm(u"ravi@velmora.example"_qs);
    EXPECT_FALSE(form->emailInput()->isEnabled());
    EXPECT_TRUE(form->phoneInput()->text().isEmpty());
    // The extra fields are hidden in this flavor, yet the form reads what they hold.
    EXPECT_FALSE(form->additionalField(0)->isVisible());
    // The inputs count from 0 but the keys from 1, so the text put into input 1 goes out as
    // info_2.
    form->additionalInput(1)->setValue(u"Science"_qs);
    form->termsBox()->setChecked(true);
    // The address in the request comes from the constructor, since the locked input is not typed
    // into. Index 1 selects International.
    fill(form, u"Ravi"_qs, {}, u"secret1"_qs, 1);
    click(form->saveButton());
    ASSERT_TRUE(waitForRequest("post/update_profile"));
    const Fields expected = {{"userid", "77"},
                             {"name", "Ravi"},
                             {"phone", ""},
                             {"state", "International"},
                             {"email", "ravi@velmora.example"},
                             {"password", "secret1"},
                             {"district", ""},
                             {"info_2", "Science"}};
    EXPECT_EQ(fields(sent("post/update_profile")[0]), expected);
}

TEST_F(SignUpTest, InReviewModeTheStateIsNotAskedAndSentAsThePlaceholder) {
    // Set before the form is built, so that the form finds it from its constructor on.
    FlavorConfig::instance().testMode = true;
    OtpSignUp* form = openForm(u"ravi@velmora.example"_qs);
    EXPECT_FALSE(form->stateChoice()->isVisible());
    form->termsBox()->setChecked(true);
    retype(form->nameInput(), u"Ravi"_qs);
    retype(form->passwordInput(), u"secret1"_qs);
    click(form->saveButton());
    ASSERT_TRUE(waitForRequest("post/update_profile"));
    // State is the text shown before anything is picked. The first test is refused with "Invalid
    // State" for it, so this mode has to skip that check as well as hide the choice.
    EXPECT_EQ(param(sent("post/update_profile")[0], "state"), "State");
}

TEST_F(SignUpTest, ServerRefusalIsShownAndSaveCanBePressedAgain) {
    // Holding the answer back for 200 ms leaves time to see the button loading; an instant refusal
    // could be over before the test looks.
    server.addRoute("POST", "post/update_profile", [](const sandbox::RecordedRequest&) {
        std::this_thread::sleep_for(200ms);
        return sandbox::SandboxResponse::envelope(409, "Email already registered", nullptr);
    });
    OtpSignUp* form = openForm(u"9123456789"_qs);
    form->termsBox()->setChecked(true);
    fill(form, u"Ravi"_qs, u"ravi@velmora.example"_qs, u"secret1"_qs, 3);
    click(form->saveButton());
    // Waiting for the loading state makes sure that the next click falls inside the running send.
    ASSERT_TRUE(testing_support::waitUntil([&] { return form->saveButton()->isLoading(); }));
    click(form->saveButton());  // disabled while the form is being sent
    EXPECT_EQ(takeMessage(), u"Email already registered"_qs);
    EXPECT_EQ(sent("post/update_profile").size(), 1u);
    // A refusal keeps the form and what was typed, so the user can correct one input and send
    // again.
    EXPECT_EQ(form->nameInput()->text(), u"Ravi"_qs);
    click(form->saveButton());
    ASSERT_TRUE(waitForRequest("post/update_profile", 2));
    // The second refusal ends that send too, so nothing is left waiting when the form goes.
    EXPECT_EQ(takeMessage(), u"Email already registered"_qs);
}

TEST_F(SignUpTest, SearchableChoiceOffersMatchingOptionsAndFeedsTheNextField) {
    // Declared before the widgets it parents, because locals are destroyed in reverse order. If
    // the host went first, it would delete children that live on the stack.
    QWidget host;
    // The widgets receive plain pointers to these values, so the values have to outlive them and
    // are declared first.
    TextValue input1, selection1, input2;
    AdditionalRegistrationFieldWidget first({u"Program"_qs,
                                             true,
                                             &input1,
                                             QStringList{u"B.Sc Physics"_qs, u"B.Com"_qs, u"M.Sc Physics"_qs},
                                             &selection1,
                                             {}},
                                            &host);
    // Without an option list this is a free-text field, and it has no selection to pass on.
    AdditionalRegistrationFieldWidget second(
        {u"Batch"_qs, false, &input2, std::nullopt, nullptr, std::nullopt}, &host);
    // Hands each new selection of the first field to the second as its parent value. Naming the
    // second field as the context ends the connection when that field is destroyed.
    QObject::connect(&selection1, &TextValue::valueChanged, &second,
                     [&](const QString& value) { second.setParentValue(value); });

    struct Case {
        QString typed;
        QStringList offered;
    };
    // Matching ignores case and outer blanks and looks anywhere in the option: "  PHYS " finds
    // both Physics entries, and "ysic" matches in the middle of a word. Empty text offers the
    // whole list, and the options keep their order.
    const std::vector<Case> cases = {
        {u""_qs, {u"B.Sc Physics"_qs, u"B.Com"_qs, u"M.Sc Physics"_qs}},
        {u"  PHYS "_qs, {u"B.Sc Physics"_qs, u"M.Sc Physics"_qs}},
        {u"com"_qs, {u"B.Com"_qs}},
        {u"ysic"_qs, {u"B.Sc Physics"_qs, u"M.Sc Physics"_qs}},
        {u"chemistry"_qs, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(first.offeredOptions(c.typed), c.offered) << c.typed.toStdString();

    // Typed text that was not chosen does not stay; a choice goes to the form's input and selection.
    type(first.textInput(), u"B.S"_qs);
    // Qt emits this when Return is pressed or the focus leaves; emitting it by hand spares the
    // test from moving the focus.
    Q_EMIT first.textInput()->editingFinished();
    EXPECT_TRUE(first.textInput()->text().isEmpty());
    EXPECT_TRUE(input1.value().isEmpty());
    const int loadsBefore = second.loadCount();
    first.choose(u"M.Sc Physics"_qs);
    EXPECT_EQ(input1.value(), u"M.Sc Physics"_qs);
    EXPECT_EQ(selection1.value(), u"M.Sc Physics"_qs);
    EXPECT_EQ(first.textInput()->text(), u"M.Sc Physics"_qs);
    // The same signal that cleared the unfinished text must now leave the text alone, because it
    // is a chosen option.
    Q_EMIT first.textInput()->editingFinished();
    EXPECT_EQ(first.textInput()->text(), u"M.Sc Physics"_qs);
    EXPECT_EQ(second.loadCount(), loadsBefore);  // a free-text field loads nothing

    // A free-text field keeps what is typed; a field without a label shows nothing.
    type(second.textInput(), u"2026"_qs);
    EXPECT_EQ(input2.value(), u"2026"_qs);
    TextValue hiddenInput;
    AdditionalRegistrationFieldWidget hidden(
        {std::nullopt, false, &hiddenInput, std::nullopt, nullptr, std::nullopt}, &host);
    // The host must be shown before the check: a child of a hidden parent is not visible either,
    // so isVisible() would be false whatever the field did.
    host.show();
    EXPECT_FALSE(hidden.isVisible());
    // Without a label no input is built, so code that walks the fields has to expect null here.
    EXPECT_EQ(hidden.textInput(), nullptr);
}

TEST_F(SignUpTest, ChainedChoiceLoadsAgainWhenTheFieldBeforeChanges) {
    TextValue input1, selection1, input2;
    AdditionalRegistrationFieldWidget first(
        {u"Country"_qs, true, &input1, QStringList{u"India"_qs, u"Nepal"_qs}, &selection1, {}});
    AdditionalRegistrationFieldWidget second(
        {u"State"_qs, true, &input2, QStringList{u"Kerala"_qs}, nullptr, QString()});
    QObject::connect(&selection1, &TextValue::valueChanged, &second,
                     [&](const QString& value) { second.setParentValue(value); });
    // Read after construction, so that loads made while building the field do not count.
    const int loads = second.loadCount();
    // Three choices make two loads: India adds one, India again none, and Nepal the second.
    first.choose(u"India"_qs);
    EXPECT_EQ(second.loadCount(), loads + 1);
    first.choose(u"India"_qs);  // the same parent value: nothing to load
    EXPECT_EQ(second.loadCount(), loads + 1);
    first.choose(u"Nepal"_qs);
    EXPECT_EQ(second.loadCount(), loads + 2);
    // Nothing is waited for here, so with a given option list the reload must be finished by the
    // time choose() returns.
    EXPECT_EQ(second.optionsInUse(), QStringList{u"Kerala"_qs});
    EXPECT_FALSE(second.isLoading());
}

}  // namespace
