/*
 * Builds tab widgets and StyleHelper products directly, acts on them through clicks and setters,
 * and reads back indexes, style sheets and route names. threeTabs supplies the parameters for both
 * TabLayout tests: one moves the bar and expects the page stack to follow, the other closes a
 * pushed layout through its back button. The vertical bar is checked together with the
 * ValueNotifier it writes to, and the StyleHelper values are compared with fixed colours, sizes
 * and margins.
 */
#include "app/helpers/style_helper.h"
#include "app/ui/button_tab_bar.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "app/ui/underline_tab_bar.h"
#include "app/ui/value_notifier.h"
#include "app/ui/vertical_tab_bar.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include "tests/app/support/ui_events.h"
#include <gtest/gtest.h>

using namespace app;

namespace {

TabLayout::Params threeTabs(bool buttonTabs, int initialIndex) {
    TabLayout::Params params;
    for (const char* name : {"Videos", "PDFs", "Tests"}) {
        params.tabs.emplace_back(QString::fromLatin1(name), new QLabel(QString::fromLatin1(name)));
    }
    params.buttonTabs = buttonTabs;
    params.initialIndex = initialIndex;
    return params;
}

TEST(TabLayout, OpensOnTheInitialTabInEitherStyle) {
    for (bool buttons : {true, false}) {
        // Starting on 2 instead of 0 shows that the index was really taken from the parameters,
        // and leaves a real change for the later move to 0.
        TabLayout layout(threeTabs(buttons, 2));
        EXPECT_EQ(layout.controller()->index(), 2);
        EXPECT_EQ(layout.pages()->currentIndex(), 2);
        if (buttons) {
            EXPECT_EQ(layout.style(), TabBarStyle::buttons);
            auto* bar = qobject_cast<ButtonTabBar*>(layout.tabBar());
            ASSERT_NE(bar, nullptr);
            // Selection shows in the pill's font weight: 700 for the chosen index 2, 600 for index
            // 0.
            EXPECT_TRUE(bar->pill(2)->styleSheet().contains(QStringLiteral("font-weight: 700")));
            EXPECT_TRUE(bar->pill(0)->styleSheet().contains(QStringLiteral("font-weight: 600")));
            bar->pill(0)->click();
        } else {
            EXPECT_EQ(layout.style(), TabBarStyle::normal);
            auto* bar = qobject_cast<UnderlineTabBar*>(layout.tabBar());
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->currentIndex(), 2);
            bar->setCurrentIndex(0);
        }
        // Both branches have moved their bar to 0, one by a click and one by a setter, so the page
        // stack must follow either kind of bar.
        EXPECT_EQ(layout.pages()->currentIndex(), 0);
    }
    // An explicit style wins over the flag; without one, a true flag gives buttons.
    EXPECT_EQ(TabLayout::resolveTabBarStyle(TabBarStyle::segmented, true), TabBarStyle::segmented);
    EXPECT_EQ(TabLayout::resolveTabBarStyle(std::nullopt, true), TabBarStyle::buttons);
}

TEST(TabLayout, HeaderWithoutTitleHasABackButtonThatClosesThePage) {
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    (void)nav.push(new QLabel(QStringLiteral("home")), QStringLiteral("home"));
    auto params = threeTabs(true, 0);
    params.showHeader = true;
    auto* layout = new TabLayout(std::move(params));
    (void)nav.push(layout, QStringLiteral("course"));
    ASSERT_NE(layout->backButton(), nullptr);
    // The three pages are labels themselves, so the count is a lower bound that leaves room for
    // others.
    EXPECT_TRUE(layout->findChildren<QLabel*>(QString()).size() >= 3);
    clickWidget(layout->backButton());
    EXPECT_EQ(nav.routeNames(), QStringList({"home"}));
}

TEST(VerticalTabBar, HighlightsTheFirstPillUntilTappedAndWritesTheChoice) {
    // The notifier starts at 1 while pill 0 is highlighted: the bar neither takes its first
    // highlight from the notifier nor writes that highlight back. The value stays 1 until a pill
    // is clicked.
    ValueNotifier selected(1);
    VerticalTabBar bar(&selected);
    EXPECT_EQ(bar.highlighted(), 0);
    EXPECT_EQ(bar.pill(0)->text(), QStringLiteral("Download Assignment"));
    EXPECT_EQ(bar.pill(1)->text(), QStringLiteral("Upload Assignment"));
    EXPECT_EQ(bar.pill(2)->text(), QStringLiteral("View Result"));
    EXPECT_EQ(selected.value(), 1);
    bar.pill(2)->click();
    EXPECT_EQ(selected.value(), 2);
    EXPECT_EQ(bar.highlighted(), 2);
    EXPECT_TRUE(bar.pill(2)->styleSheet().contains(QStringLiteral("color: white")));
}

TEST(StyleHelper, FlavorChoicesAndStyles) {
    EXPECT_EQ(StyleHelper::getLeadingCustomWidgetForFolderCourses(), nullptr);
    EXPECT_EQ(StyleHelper::getVideoDisclaimerScreen(), nullptr);
    EXPECT_FALSE(StyleHelper::enhanceButtonStyle().has_value());
    EXPECT_EQ(StyleHelper::mainHeadingStyle(), (TextStyle{Qt::black, 22, 500}));
    EXPECT_EQ(StyleHelper::primaryButtonStyle().background, QColor(0xF3, 0x8D, 0x1B));
    EXPECT_EQ(StyleHelper::loginButtonStyle(), (ButtonStyle{QColor(0xF3, 0x8D, 0x1B), 6, 5}));
    EXPECT_EQ(StyleHelper::overAllPadding(), QMargins(15, 5, 15, 5));
    int taps = 0;
    // The test owns the returned button. The counter is declared before it, so the captured
    // reference stays valid for as long as the button lives.
    std::unique_ptr<QPushButton> pdf(StyleHelper::primaryPDFButton([&] { ++taps; }));
    std::unique_ptr<QPushButton> pdf2(StyleHelper::primaryPDFButton2({}));
    EXPECT_EQ(pdf->text(), QStringLiteral("View PDF"));
    EXPECT_EQ(pdf2->text(), QStringLiteral("View PDF 2"));
    pdf->click();
    EXPECT_EQ(taps, 1);

    // Declared before the bar that is given its address, so it is destroyed after it.
    TabController controller(2, 1);
    std::unique_ptr<QWidget> bar(StyleHelper::getFolderCourseTabBar(&controller, {"A", "B"}));
    // findChild looks at descendants and not at the widget itself, so the pill bar has to sit
    // inside the returned widget.
    auto* pills = bar->findChild<ButtonTabBar*>();
    ASSERT_NE(pills, nullptr);
    EXPECT_EQ(pills->count(), 2);
}

}  // namespace
