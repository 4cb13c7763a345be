/*
 * Builds the kit's buttons and input fields as real widgets and checks their size, caption,
 * enabled state and reaction to clicks and keys. The button tests first set an override size on
 * the shared Responsive instance, then read the height the widget chose, and the fixture clears
 * that override after each test. The input tests need no screen size: they type into the field's
 * line edit and watch the echo mode, style sheet and callbacks. Parameters left out matter as much
 * as those given, since the defaults decide things such as whether a field can hide its text.
 */
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/ui/responsive.h"

#include <QAction>
#include <QLabel>
#include "tests/app/support/ui_events.h"
#include <gtest/gtest.h>
#include "tests/app/support/flavor_scope.h"

using namespace app;

namespace {

// The expected heights below repeat 844 and 1194 as plain numbers, so a change to either size has
// to be made there too.
const QSize kPhone(390, 844);
const QSize kTablet(834, 1194);

// Keeps screen sizes from leaking between tests. The override lives in a singleton, so without the
// clearing in TearDown, which runs even after a failed ASSERT, a later test would lay out for the
// last size used here.
class SizedScreen : public ::testing::Test {
protected:
    void TearDown() override { platform::Responsive::instance().clearOverrideSize(); }
    static void use(QSize size) { platform::Responsive::instance().setOverrideSize(size); }
    const testing_support::FlavorScope flavor;
};

TEST_F(SizedScreen, ButtonHeightsFollowTheScreenClass) {
    struct Case {
        QSize screen;
        bool fullWidth;
        std::optional<double> height;
        int expected;
    };
    // Full-width buttons have a fixed height per screen class, the others a share of the screen
    // height: 844 * 3.8 / 100 = 32.07 gives 32 on the phone, and 1194 * 3.2 / 100 = 38.2 gives 38
    // on the tablet. An explicit height wins over both, as the last case shows with 36 instead of
    // 50.
    const Case cases[] = {
        {kPhone, true, {}, 47},
        {kTablet, true, {}, 50},
        {kPhone, false, {}, qRound(844 * 3.8 / 100)},
        {kTablet, false, {}, qRound(1194 * 3.2 / 100)},
        {kTablet, true, 36.0, 36},
    };
    for (const auto& c : cases) {
        use(c.screen);
        PrimaryButton primary({.onPressed = [] {},
                               .text = QStringLiteral("Go"),
                               .isFullWidth = c.fullWidth,
                               .height = c.height});
        EXPECT_EQ(primary.height(), c.expected) << c.screen.width() << " full=" << c.fullWidth;
        // The explicit height is tried on the primary button only; in the other cases both kinds
        // must agree.
        if (!c.height) {
            SecondaryButton secondary({.text = QStringLiteral("Go"), .isFullWidth = c.fullWidth});
            EXPECT_EQ(secondary.height(), c.expected);
        }
    }
    // The size follows a change of screen class.
    use(kPhone);
    // Built at phone size and not rebuilt: the height is read straight after the override changes,
    // with no event loop in between, so the button has to react to the change at once.
    PrimaryButton live({.text = QStringLiteral("Go"), .isFullWidth = true});
    use(kTablet);
    EXPECT_EQ(live.height(), 50);
    // Read while the tablet override is still in force.
    EXPECT_DOUBLE_EQ(PrimaryButton::captionSize(10), 14);
}

TEST_F(SizedScreen, DimmedButtonStillRunsItsActionAndOneWithoutActionIsInert) {
    use(kPhone);
    int taps = 0;
    // isDisabled changes only the look: the tap is still counted, and the style sheet holds a
    // black with alpha 0x80, about half opaque.
    PrimaryButton dimmed({.onPressed = [&] { ++taps; }, .text = QStringLiteral("Pay"), .isDisabled = true});
    dimmed.show();
    clickWidget(&dimmed);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(dimmed.styleSheet().contains(QStringLiteral("#80000000")));

    // Leaving out onPressed is what really disables the widget.
    PrimaryButton inert({.text = QStringLiteral("Pay")});
    EXPECT_FALSE(inert.isEnabled());
}

// The caption is the button's text for whoever reads it, and only its label draws it.
TEST_F(SizedScreen, KitButtonsCarryTheirCaptionAsTextAndShowItOnce) {
    use(kPhone);
    // Qt reads an & in a button's text as the mark of a shortcut key, so this caption shows
    // whether the button cancels that.
    const QString caption = QStringLiteral("Terms & Conditions");
    PrimaryButton primary({.onPressed = [] {}, .text = caption});
    PrimaryButton blankPrimary({.onPressed = [] {}, .text = QString()});
    SecondaryButton secondary({.text = caption});
    SecondaryButton blankSecondary({.text = QString()});
    const std::pair<QPushButton*, QPushButton*> pairs[] = {{&primary, &blankPrimary},
                                                           {&secondary, &blankSecondary}};
    for (auto [button, blank] : pairs) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->accessibleName(), caption);
        EXPECT_TRUE(button->shortcut().isEmpty()) << "an & is part of the text, not a mnemonic";
        // Without its label the button is its bare frame, as one with no caption.
        for (QPushButton* each : {button, blank}) {
            // Equal sizes leave only the painting to compare. If the button drew its text itself
            // as well as through the label, the two grabs would still differ once the labels are
            // hidden.
            each->resize(200, 47);
            each->findChild<QLabel*>()->hide();
        }
        EXPECT_EQ(button->grab().toImage(), blank->grab().toImage());
    }
}

TEST(InputField, PasswordFieldStartsHiddenAndTheEyeTogglesIt) {
    // No keyboardType is passed, and the default gives a field with an eye; the number field
    // further down has none.
    InputField password({.hintText = QStringLiteral("Password")});
    ASSERT_NE(password.toggleAction(), nullptr);
    EXPECT_TRUE(password.enablePassword());
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password.lineEdit()->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
    // Kept as an image so that the icon after the toggle can be compared by its pixels.
    const QImage hiddenIcon = password.toggleAction()->icon().pixmap(24).toImage();

    password.toggleAction()->trigger();
    EXPECT_FALSE(password.enablePassword());
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(password.lineEdit()->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
    EXPECT_NE(password.toggleAction()->icon().pixmap(24).toImage(), hiddenIcon);

    password.toggleAction()->trigger();
    EXPECT_EQ(password.lineEdit()->echoMode(), QLineEdit::Password);

    InputField number({.hintText = QStringLiteral("Phone"), .keyboardType = KeyboardType::number});
    EXPECT_EQ(number.toggleAction(), nullptr);
    EXPECT_EQ(number.lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST(InputField, ErrorStateLengthLimitAndCallbacks) {
    QStringList changes;
    int submits = 0;
    // An empty errorText and a missing one differ: the empty string puts the field in its error
    // state without a message, while nullopt, set later, means no error.
    InputField field({.keyboardType = KeyboardType::text,
                      .maxLength = 10,
                      .onSubmitted = [&] { ++submits; },
                      .onChanged = [&](const QString& text) { changes << text; },
                      .errorText = QString()});
    field.show();
    EXPECT_TRUE(field.isInErrorState());
    EXPECT_TRUE(field.lineEdit()->styleSheet().contains(QStringLiteral("#F44336")));
    EXPECT_TRUE(field.findChildren<QLabel*>().first()->isHidden());  // no message

    // Eleven characters go in and the limit is ten, so the last one is dropped and onChanged runs
    // ten times, not eleven.
    typeText(field.lineEdit(), QStringLiteral("12345678901"));
    EXPECT_EQ(field.text(), QStringLiteral("1234567890"));
    EXPECT_EQ(changes.size(), 10);
    typeKey(field.lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(submits, 1);

    field.setErrorText(std::nullopt);
    EXPECT_FALSE(field.isInErrorState());
    EXPECT_FALSE(field.lineEdit()->styleSheet().contains(QStringLiteral("#F44336")));
    field.setErrorText(QStringLiteral("Enter a valid number"));
    EXPECT_EQ(field.findChildren<QLabel*>().first()->text(), QStringLiteral("Enter a valid number"));
}

TEST(LabelWithInput, ShowsTheLabelTextButNeverTheIcon) {
    QPixmap icon(20, 20);
    icon.fill(Qt::red);
    LabelWithInput withLabel({.icon = QIcon(icon),
                              .label = QStringLiteral("Name"),
                              .input = {.keyboardType = KeyboardType::name}});
    ASSERT_NE(withLabel.label(), nullptr);
    EXPECT_EQ(withLabel.label()->text(), QStringLiteral("Name"));
    EXPECT_FALSE(withLabel.label()->showsIcon());
    // The same icon on a bare Label does show, so its absence above comes from LabelWithInput.
    Label shown({.icon = QIcon(icon), .text = QStringLiteral("Name"), .showIcon = true});
    EXPECT_TRUE(shown.showsIcon());

    LabelWithInput hidden(
        {.label = QStringLiteral("Name"), .hideLabel = true, .input = {.keyboardType = KeyboardType::name}});
    // A hidden label is not built at all, so callers get null and not an invisible widget.
    EXPECT_EQ(hidden.label(), nullptr);
}

}  // namespace
