#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/screens/embedded_player/aspect_stack.h"
#include "tests/support/test_helpers.h"

namespace {

// A layer that asks for more height than its box (a web page's view does) stays inside the box:
// the title and the buttons below it are never covered.
TEST(AspectStackTest, AFillingLayerStaysInsideItsBoxWhateverItsLeastSize) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* box = new app::AspectStack(16.0 / 9.0, &page);
    auto* tall = new QWidget;
    auto* inside = new QVBoxLayout(tall);
    auto* content = new QWidget(tall);
    content->setMinimumHeight(900);
    inside->addWidget(content);
    box->addLayer(tall);
    column->addWidget(box);
    auto* below = new QWidget(&page);
    auto* belowColumn = new QVBoxLayout(below);
    belowColumn->addWidget(new QLabel(QStringLiteral("Orientation lecture (web player)"), below));
    belowColumn->addWidget(new QLabel(QStringLiteral("Download Video"), below));
    column->addWidget(below, 1);
    box->keepRoomFor(below);
    page.resize(1280, 744);
    page.show();
    testing_support::spin(std::chrono::milliseconds(50));

    EXPECT_LT(box->height(), 744);
    EXPECT_EQ(tall->geometry(), box->rect()) << "the layer fills its box, no more";
    EXPECT_GE(below->geometry().top(), box->geometry().bottom()) << "nothing of the box lies over the title";
}

}  // namespace
