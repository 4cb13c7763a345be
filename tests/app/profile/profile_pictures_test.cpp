/*
 * Opens the screens one after another on the navigator at a phone and at a tablet size and writes
 * a PNG of each into the "profile" artefact folder. The pictures are not compared with anything;
 * the test fails if a file cannot be saved, or if the code dialog or a route it waits for does not
 * appear. The steps share one navigator, so a screen has to be taken off before the next is
 * pushed. A pass over one size writes ten pictures, so a full run leaves twenty files.
 */
#include <QDir>
#include <QLabel>

#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/profile/profile_update_otp_verification_dialog.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/route_from_data.h"
#include "app/screens/sign_in/otp_input.h"
#include "app/screens/sign_in/tarvosk_otp_sign_up_registration.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "tests/app/profile/client_screens.h"
#include "tests/app/profile/profile_screens_fixture.h"
#include "tests/app/support/flavor_scope.h"

using namespace app;
using namespace std::chrono_literals;
using testing_support::spin;
using testing_support::waitUntil;

namespace profile_test {
namespace {

struct Size {
    const char* name;
    int width;
    int height;
};
// The name ends the file name, as in "update_profile_phone.png", so two sizes with the same name
// would overwrite each other's pictures.
constexpr Size kSizes[] = {{"phone", 390, 844}, {"tablet", 1024, 1366}};

// Pictures of the profile, identity-document, registration and client screens at phone and
// tablet sizes, for a person to look at.
class ProfilePicturesTest : public ProfileScreensTest {
public:
    // Grabs the whole navigator, not just the top screen, so dialogs appear over the screen below
    // them. A failed save is an EXPECT, which lets the remaining pictures still be taken.
    QString save(const Size& size, const QString& name) {
        spin(450ms);  // past the slide-in
        const QString path = QDir(testing_support::artefactDir(u"profile"_qs))
                                 .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
        EXPECT_TRUE(nav->grab().save(path)) << path.toStdString();
        return path;
    }
    void show(QWidget* screen, const QString& name) {
        (void)nav->push(screen, name);
        spin(20ms);
    }

    testing_support::FlavorScope flavor;
};

// About 12 s: ten screens at two sizes, each pictured once its slide-in has ended.
TEST_F(ProfilePicturesTest, EachScreenAtPhoneAndTabletSize) {
    // With the restriction on, the phone field is disabled and no new number could be typed, so
    // the code dialog would not come up.
    flavor->profileUpdateRestriction = false;
    const char* clients[] = {"LumcrestLoginOnboarding",  "RastwellLoginOnboarding",
                             "PlimsworthWelcomeScreen",  "OrvallisWelcomeScreen",
                             "SorvinekOnboardingScreen", "PlimsworthLoginDisclaimerScreen"};
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        nav->resize(size.width, size.height);
        // The age confirmation signs out when it goes without "Yes".
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
        auto* profile = new UpdateProfile({u"Asha"_qs, u"9000000042"_qs, u"Pune"_qs, u"u42@mail.in"_qs});
        show(profile, u"UpdateProfile"_qs);
        save(size, u"update_profile"_qs);
        // The number differs from the 9000000042 the screen was opened with, and that difference
        // makes saving ask for a code.
        retype(profile->phoneField()->field()->lineEdit(), u"9876543210"_qs);
        click(profile->saveButton());
        ASSERT_TRUE(waitUntil([&] { return profile->codeDialog() != nullptr; }));
        // Typed for the picture alone: the dialog is left through Cancel, not through its verify
        // button.
        profile->codeDialog()->codeInput()->setText(u"12"_qs);
        save(size, u"update_profile_code_dialog"_qs);
        click(profile->codeDialog()->cancelButton());
        // Cancel has to take away both the code dialog and the wait dialog under it. Until then
        // the pop below would remove a dialog instead of the profile screen.
        ASSERT_TRUE(waitForRoutes({u"below"_qs, u"UpdateProfile"_qs}));
        nav->pop();

        show(new AadhaarVerification(u"Aadhaar Verification"_qs, routeOf({u"CoursePage"_qs, {}})),
             u"AadhaarVerification"_qs);
        save(size, u"aadhaar_verification"_qs);
        nav->pop();

        show(new TARVOSKOtpSignUpRegistration(u"9123456789"_qs), u"TARVOSKOtpSignUpRegistration"_qs);
        save(size, u"tarvosk_registration"_qs);
        nav->pop();

        // These screens are cleared with replaceAll, not pop, which also removes whatever a screen
        // has opened on top of itself.
        for (const char* name : clients) {
            show(clientScreen(QString::fromLatin1(name)), QString::fromLatin1(name));
            save(size, QString::fromLatin1(name));
            (void)nav->replaceAll(new QLabel(u"below"_qs), u"below"_qs);
        }
        // The confirmation's sign-out ends on the welcome screen; the next size starts afresh.
        spin(300ms);
        (void)nav->replaceAll(new QLabel(u"below"_qs), u"below"_qs);
        spin(50ms);
    }
}

}  // namespace
}  // namespace profile_test
