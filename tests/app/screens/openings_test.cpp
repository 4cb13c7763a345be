/*
 * Clicks through two welcome designs to the sign-in screen, then checks what that screen passes to
 * its form and that both back controls pop the navigator. The form comes from a factory set on the
 * Opening class itself, so the second test installs its own and replaces it with an empty one
 * before moving on.
 */
#include "app/screens/kobrival_style_opening.h"
#include "app/screens/opening.h"
#include "app/screens/valdoment_style_opening.h"
#include "app/ui/go_back.h"
#include "app/ui/go_back_buton.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include "tests/app/support/ui_events.h"

using namespace app;

namespace {

TEST(Openings, LoginAndSignUpOfBothDesignsOpenTheOpeningScreen) {
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    // Walks four combinations; design 0 is Valdoment and which 0 is the login button. Each pass
    // replaces the whole stack, so one click gives exactly two routes whatever the pass before
    // left behind.
    for (int design = 0; design < 2; ++design) {
        for (int which = 0; which < 2; ++which) {
            QWidget* screen = nullptr;
            QPushButton* button = nullptr;
            if (design == 0) {
                auto* valdoment = new ValdomentStyleOpening();
                button = which == 0 ? valdoment->loginButton() : valdoment->signUpButton();
                screen = valdoment;
            } else {
                auto* kobrival = new KobrivalStyleOpening(Qt::white);
                button = which == 0 ? kobrival->loginButton() : kobrival->signUpButton();
                screen = kobrival;
            }
            (void)nav.replaceAll(screen, QStringLiteral("welcome"));
            button->click();
            EXPECT_EQ(nav.routeNames(), QStringList({"welcome", "Opening"})) << design << which;
            EXPECT_NE(qobject_cast<Opening*>(nav.topRoute()), nullptr);
        }
    }
    // The colour given to the constructor is expected on the sign-up border, while the fill stays
    // fully transparent.
    KobrivalStyleOpening onlyText(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(onlyText.signUpBorderColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(onlyText.signUpFill().alpha(), 0);
}

TEST(Openings, OpeningHandsItsExtrasToTheSignInFormAndBackControlsPop) {
    // A non-null marker that is never dereferenced. Finding nullptr later proves that the factory
    // ran and was handed nothing, which a null start could not show.
    QWidget* seenLabel = reinterpret_cast<QWidget*>(1);
    QWidget* seenBottom = reinterpret_cast<QWidget*>(1);
    Opening::setLoginFormFactory([&](QWidget* label, QWidget* bottom) {
        seenLabel = label;
        seenBottom = bottom;
        // The form takes what it is handed, as the real one does.
        auto* form = new QLabel(QStringLiteral("NewLoginOpening"));
        for (QWidget* part : {label, bottom})
            if (part) part->setParent(form);
        return form;
    });
    Opening plain;
    EXPECT_EQ(seenLabel, nullptr);
    EXPECT_EQ(seenBottom, nullptr);
    auto* heading = new QLabel(QStringLiteral("Welcome back"));
    Opening extras(heading);
    EXPECT_EQ(seenLabel, heading);
    // The installed factory refers to locals of this test, so it must not stay in place once they
    // are gone.
    Opening::setLoginFormFactory({});
    // The stand-in form took no ownership of the heading.
    if (!heading->parent()) delete heading;

    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    (void)nav.push(new QLabel(QStringLiteral("home")), QStringLiteral("home"));
    auto* back = new GoBack;
    (void)nav.push(back, QStringLiteral("signIn"));
    clickWidget(back);
    // The push made the depth 2, so 1 means the click removed exactly the sign-in page.
    EXPECT_EQ(nav.depth(), 1);
    auto* button = new GoBackButon;
    (void)nav.push(button, QStringLiteral("settings"));
    button->click();
    EXPECT_EQ(nav.depth(), 1);
}

}  // namespace
