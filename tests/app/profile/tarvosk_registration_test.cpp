/*
 * Drives the registration form through its public fields and controllers and checks the chain of
 * choices, the order of the checks on Register and the map that is sent. The choices depend on
 * each other from country to state to city to college, so tests have to make them in that order.
 * The identifier the form is opened with, a phone number or an email address, fills and locks the
 * matching field. Places are passed in as JSON, and without them the lists stay empty.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "app/models/otp_sign_in_user_model.h"
#include "app/screens/home.h"
#include "app/screens/sign_in/additional_registration_field_widget.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/tarvosk_otp_sign_up_registration.h"
#include "app/screens/sign_in/text_value.h"
#include "app/ui/input_field.h"
#include "tests/app/support/sign_in_screens_fixture.h"

using namespace app;
using namespace std::chrono_literals;

namespace profile_test {
namespace {

using Json = nlohmann::ordered_json;

// Two states of one country, the first with two cities.
const Json kPlaces = Json::parse(R"({"data": [{"country": "India", "states": [
    {"state": "Kerala", "cities": [
        {"city": "Kochi", "college": [{"college1": "CUSAT"}, {"college1": "Rajagiri"}]},
        {"city": "Thrissur", "college": [{"college1": "GEC"}]}]},
    {"state": "Goa", "cities": [{"city": "Panaji", "college": [{"college1": "GEC Goa"}]}]}]}]})");

// Registration has no signed-in session yet, so the fixture stores user "77" as an incomplete user
// before a form is opened.
class TarvoskRegistrationTest : public signin_screens_test::SignInScreensTest {
public:
    void SetUp() override {
        SignInScreensTest::SetUp();
        LocalRepo::setUserIdForIncompleteUser(OtpSignInUserModel::fromJson(user("77", "User")));
    }
    // The default is an empty object, which means no places at all; tests of the chain pass
    // kPlaces. The default identifier is a phone number, so the phone field is the locked one
    // unless a test passes an email address.
    TARVOSKOtpSignUpRegistration* openForm(const Json& places = Json::object(),
                                           const QString& identifier = u"9123456789"_qs) {
        return open(new TARVOSKOtpSignUpRegistration(identifier, places));
    }
    // What the hidden country field would report.
    static void chooseCountry(TARVOSKOtpSignUpRegistration* form, const QString& country) {
        // Both parts are set because they can differ: Register's country check goes by the
        // controller, as the test without places shows by emptying the controller alone.
        form->countryController()->setValue(country);
        form->countrySelection()->setValue(country);
    }
    // Replaces the three texts and leaves the phone alone, since with the default identifier that
    // field is filled and disabled.
    static void fill(TARVOSKOtpSignUpRegistration* form, const QString& name, const QString& email,
                     const QString& password) {
        retype(form->nameField()->lineEdit(), name);
        retype(form->emailField()->lineEdit(), email);
        retype(form->passwordField()->lineEdit(), password);
    }
};

// Walks down the chain once, then changes it from the bottom up: first the city, then the state,
// then the country. After each change the levels below must have lost their values, and the next
// list must belong to the new choice.
TEST_F(TarvoskRegistrationTest, ANewChoiceEmptiesEveryChoiceBelowIt) {
    TARVOSKOtpSignUpRegistration* form = openForm(kPlaces);
    // No country is chosen yet, so no states are offered although the places are loaded.
    EXPECT_TRUE(form->stateField()->optionsInUse().isEmpty());
    chooseCountry(form, u"India"_qs);
    EXPECT_EQ(form->stateField()->optionsInUse(), (QStringList{u"Kerala"_qs, u"Goa"_qs}));
    form->stateField()->choose(u"Kerala"_qs);
    EXPECT_EQ(form->cityField()->optionsInUse(), (QStringList{u"Kochi"_qs, u"Thrissur"_qs}));
    form->cityField()->choose(u"Kochi"_qs);
    EXPECT_EQ(form->collegeField()->optionsInUse(), (QStringList{u"CUSAT"_qs, u"Rajagiri"_qs}));
    form->collegeField()->choose(u"CUSAT"_qs);
    EXPECT_EQ(form->collegeController()->value(), u"CUSAT"_qs);

    // Another city empties the college.
    form->cityField()->choose(u"Thrissur"_qs);
    // The changed level keeps its new value and just the one below is emptied. The college list
    // shrinks from the two of Kochi to the one of Thrissur.
    EXPECT_EQ(form->cityController()->value(), u"Thrissur"_qs);
    EXPECT_EQ(form->collegeController()->value(), QString());
    EXPECT_EQ(form->collegeField()->optionsInUse(), QStringList{u"GEC"_qs});
    form->collegeField()->choose(u"GEC"_qs);

    // Another state empties the city and the college.
    form->stateField()->choose(u"Goa"_qs);
    EXPECT_EQ(form->cityController()->value(), QString());
    EXPECT_EQ(form->collegeController()->value(), QString());
    EXPECT_EQ(form->cityField()->optionsInUse(), QStringList{u"Panaji"_qs});
    // Goa has a college, but it hangs under Panaji, and no city is chosen at this point.
    EXPECT_TRUE(form->collegeField()->optionsInUse().isEmpty());

    // Choosing the country again starts the chain over, and the same state chosen again still
    // offers its cities.
    chooseCountry(form, QString());
    // The empty country in between makes this a real change of value, not India set over India.
    chooseCountry(form, u"India"_qs);
    // The state was Goa before the country changed, so the emptying reaches the top of the chain
    // as well.
    EXPECT_EQ(form->stateController()->value(), QString());
    form->stateField()->choose(u"Goa"_qs);
    EXPECT_EQ(form->cityField()->optionsInUse(), QStringList{u"Panaji"_qs});
}

// The steps build on each other: each change repairs what the last message complained about, so
// the next check in line gets to speak. Reordering the rows or the checks in the form breaks the
// match. A college is not demanded: with Kochi chosen and no college, the next complaint is
// already about the password.
TEST_F(TarvoskRegistrationTest, RegisterChecksTheTermsThenEachFieldInOrder) {
    TARVOSKOtpSignUpRegistration* form = openForm(kPlaces);
    EXPECT_FALSE(form->phoneField()->lineEdit()->isEnabled());
    EXPECT_EQ(form->phoneField()->text(), u"9123456789"_qs);
    struct Step {
        std::function<void()> change;
        QString message;
    };
    // The third step sets a bad email and a password of three letters together. The email is
    // reported first, and the short password comes up four steps later, once the places are
    // chosen. In the last step nine characters are typed, but five remain without the blanks, one
    // short of six.
    const std::vector<Step> steps = {
        {[] {}, u"Agree the Terms and Conditions to proceed."_qs},
        {[&] { form->termsBox()->setChecked(true); }, u"Invalid Name"_qs},
        {[&] { fill(form, u"Asha"_qs, u"asha@"_qs, u"abc"_qs); }, u"Invalid Email Address"_qs},
        {[&] { retype(form->emailField()->lineEdit(), u"asha@mail.in"_qs); }, u"Please select a country"_qs},
        {[&] { chooseCountry(form, u"India"_qs); }, u"Please select a state"_qs},
        {[&] { form->stateField()->choose(u"Kerala"_qs); }, u"Please select a city"_qs},
        {[&] { form->cityField()->choose(u"Kochi"_qs); }, u"Password must be at least 6 letter"_qs},
        // Blanks around the password do not count: the sign-in form drops them too.
        {[&] { retype(form->passwordField()->lineEdit(), u"  abcde  "_qs); },
         u"Password must be at least 6 letter"_qs},
    };
    // The message is taken after each attempt, so a step cannot pass on the text of the one
    // before.
    for (const auto& step : steps) {
        step.change();
        form->onRegister();
        EXPECT_EQ(takeMessage(), step.message);
    }
    // Eight attempts were refused, and none of them may have reached the server.
    EXPECT_TRUE(sent("post/update_profile").empty());
}

// Opened with an email address, the form locks the email and leaves the phone to be typed, the
// reverse of the default case.
TEST_F(TarvoskRegistrationTest, APhoneIsTenDigitsStartingSixToNine) {
    TARVOSKOtpSignUpRegistration* form = openForm(kPlaces, u"asha@mail.in"_qs);
    EXPECT_FALSE(form->emailField()->lineEdit()->isEnabled());
    // Eleven digits are typed and the field keeps the first ten. The length is then right, so it
    // is the leading 5 that makes the number invalid.
    type(form->phoneField()->lineEdit(), u"51234567890"_qs);
    EXPECT_EQ(form->phoneField()->text(), u"5123456789"_qs);
    retype(form->nameField()->lineEdit(), u"Asha"_qs);
    // No country is chosen either, so the message also shows that the phone is checked before the
    // places.
    form->termsBox()->setChecked(true);
    form->onRegister();
    EXPECT_EQ(takeMessage(), u"Invalid Phone Number"_qs);
}

// A country can be set without places, but it has no states to offer, and the city list stays
// empty with it.
TEST_F(TarvoskRegistrationTest, WithoutPlacesEveryChoiceOffersNothing) {
    TARVOSKOtpSignUpRegistration* form = openForm();
    chooseCountry(form, u"India"_qs);
    EXPECT_TRUE(form->stateField()->optionsInUse().isEmpty());
    EXPECT_TRUE(form->cityField()->optionsInUse().isEmpty());
    // Empties the controller and leaves the selection at India. The other fields checked before
    // the country are valid, so the missing country is what Register reports.
    form->countryController()->setValue(QString());
    form->termsBox()->setChecked(true);
    fill(form, u"Asha"_qs, u"asha@mail.in"_qs, u"secret1"_qs);
    form->onRegister();
    EXPECT_EQ(takeMessage(), u"Please select a country"_qs);
}

TEST_F(TarvoskRegistrationTest, TheFormSendsItsKeysInOrderAndLeavesBlankOptionsOut) {
    TARVOSKOtpSignUpRegistration* form = openForm(kPlaces);
    fill(form, u"Asha"_qs, u"asha@mail.in"_qs, u" secret1 "_qs);
    // Json is the ordered kind here, so the keys come out as the form inserted them. The plain
    // nlohmann::json type would sort them, and the order could not be checked.
    auto keys = [](const Json& map) {
        std::vector<std::string> names;
        for (const auto& [key, value] : map.items()) names.push_back(key);
        return names;
    };
    // "state" goes even when empty; the blank options do not.
    EXPECT_EQ(keys(form->form()),
              (std::vector<std::string>{"userid", "name", "phone", "state", "email", "password"}));
    // Indexing works on the fresh map that form() returns, so each call sees the fields as they
    // are at that moment.
    EXPECT_EQ(form->form()["state"], "");
    // Typed as " secret1 ": the blanks around the password are dropped before it is sent.
    EXPECT_EQ(form->form()["password"], "secret1");

    // The program, the year and the batch are set straight on their controllers, since they do not
    // take part in the chain of places.
    form->programController()->setValue(u"B.Tech"_qs);
    form->collegeYearController()->setValue(u"2"_qs);
    chooseCountry(form, u"India"_qs);
    form->stateField()->choose(u"Kerala"_qs);
    form->cityField()->choose(u"Kochi"_qs);
    form->collegeField()->choose(u"CUSAT"_qs);
    form->batchController()->setValue(u"A"_qs);
    // The first six keys keep their places and the six optional ones follow, twelve in all. The
    // city travels as "district" and the college as "info_4", as the request at the end confirms.
    EXPECT_EQ(keys(form->form()),
              (std::vector<std::string>{"userid", "name", "phone", "state", "email", "password", "district",
                                        "info_1", "info_2", "info_3", "info_4", "info_5"}));

    // Registered, the form opens home alone.
    form->termsBox()->setChecked(true);
    click(form->registerButton());
    ASSERT_NE(waitForTop<Home>(), nullptr);
    EXPECT_EQ(nav->depth(), 1);
    const auto sentForms = sent("post/update_profile");
    // Must stop the test when the count is wrong, because the lines below read the first element.
    ASSERT_EQ(sentForms.size(), 1u);
    EXPECT_EQ(sentForms[0].param("district"), std::optional<std::string>("Kochi"));
    EXPECT_EQ(sentForms[0].param("info_4"), std::optional<std::string>("CUSAT"));
}

}  // namespace
}  // namespace profile_test
