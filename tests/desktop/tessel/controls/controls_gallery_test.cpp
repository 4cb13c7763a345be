/*
 * Builds the player's controls on a dark backdrop, grabs them as images, writes each image to the
 * artefact directory and samples pixels for what must be visible. The fixture supplies the
 * grabbing, the backdrop and the search for light pixels, while a separate struct assembles the
 * tool bar inside its gradient band. The tests set the state of the controls first and grab last,
 * since a picture shows just what was set before it.
 */
#include "desktop/tessel/controls/layer_container_view.h"
#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/seek_view.h"
#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/ui_activity_indicator_view.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/controls/view_helpers.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tessel {
namespace {

// Renders the controls as a person sees them, into build/artefacts/player_controls/, and checks the
// pictures hold what they should.
class ControlsGallery : public ::testing::Test {
protected:
    QDir dir{testing_support::artefactDir("player_controls")};

    // Shows the widget and runs the event loop once so that pending layout and paint work is done
    // before the grab. A failed write is recorded as a test failure, but the image is still
    // returned, so the pixel checks go on.
    QImage save(QWidget& widget, const QString& name) {
        widget.show();
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        EXPECT_TRUE(image.save(dir.filePath(name + ".png"))) << name.toStdString();
        return image;
    }

    // A dark backdrop standing in for the video, so light controls can be seen.
    static QWidget* backdrop(QWidget* parent) {
        auto* widget = new QWidget(parent);
        // Without this a child widget does not paint its palette's window colour, and the backdrop
        // would stay invisible.
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, QColor(40, 60, 90));
        widget->setPalette(palette);
        return widget;
    }

    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds.
    // The area must lie within the image. The backdrop colour (40, 60, 90) has a gray of 57, far
    // under the limit of 200, so the bare backdrop does not count as light.
    static bool hasLightPixels(const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) > 200) return true;
        return false;
    }
};

// The row as the player view arranges it, in a bottom band darkest at its outer edge.
struct ArrangedBar {
    QWidget* root;
    LayerContainerView* band;
    PlayerToolBar* bar;

    // The bar starts without a parent and gets one when the column layout takes it in. The widgets
    // then belong to the tree under root, so the pointers held here are valid only while root
    // lives.
    explicit ArrangedBar(QWidget* root)
        : root(root), band(new LayerContainerView(root)), bar(new PlayerToolBar) {
        root->resize(720, 105);
        band->setGeometry(0, 0, 720, 105);
        // The first colour belongs to the start point and the second to the end point. With y = 1
        // at the top edge, the band runs from clear at the top to half black at the bottom, which
        // the pixel comparison in the test relies on.
        band->setColors({Qt::transparent, QColor::fromRgbF(0, 0, 0, 0.5)});
        band->setStartPoint({0, 1});
        band->setEndPoint({0, 0});
        auto* column = new QVBoxLayout(band);
        column->setContentsMargins(15, 0, 15, 0);
        // The stretch takes up the spare height and so pushes the slider and the row to the bottom
        // of the band.
        column->addStretch();
        column->addWidget(bar->timeSlider());
        bar->timeSlider()->setFixedHeight(30);
        bar->timeSlider()->show();
        column->addWidget(bar);
        bar->row()->setSpacing(10);
        for (QWidget* item : std::initializer_list<QWidget*>{
                 bar->playButton(), bar->timeLabel(), bar->playbackRateButton(), bar->definitionButton(),
                 bar->audioSwitchButton(), bar->videoSwitchButton(), bar->srtButton(), bar->pipButton()})
            bar->addArrangedSubview(item);
        bar->row()->addStretch();
        bar->reset();
    }
};

TEST_F(ControlsGallery, ToolBarNormalLiveAndHourLong) {
    struct Look {
        const char* name;
        double total;
        double current;
        const char* text;
    };
    // Times are rounded up to whole seconds: 312.4 becomes 313, written 05:13, and 3599.5 becomes
    // 3600, which brings in the hour digit. A total of 0 stands for a live stream.
    for (const Look& look :
         {Look{"tool_bar_normal", 754, 312.4, "05:13 / 12:34"}, Look{"tool_bar_live", 0, 42, "00:42 / 00:00"},
          Look{"tool_bar_hour_long", 7325.4, 3599.5, "1:00:00 / 2:02:06"}}) {
        QWidget root;
        // Created before the band, so it lies beneath it among root's children.
        backdrop(&root)->setGeometry(0, 0, 720, 105);
        ArrangedBar arranged(&root);
        arranged.bar->setTotalTime(look.total);
        arranged.bar->setCurrentTime(look.current);
        arranged.bar->playButton()->setSelected(look.total > 0);
        EXPECT_EQ(arranged.bar->timeLabel()->text(), look.text);
        const QImage image = save(root, look.name);
        // The band darkens toward the bottom edge.
        EXPECT_LT(qGray(image.pixel(700, 102)), qGray(image.pixel(700, 3))) << look.name;
        // The button's geometry is relative to the bar, so it is shifted by the bar's origin in
        // root to match the coordinates of the grabbed image.
        const QRect play =
            arranged.bar->playButton()->geometry().translated(arranged.bar->mapTo(&root, QPoint()));
        EXPECT_TRUE(hasLightPixels(image, play)) << look.name;
    }
}

TEST_F(ControlsGallery, ButtonsInEachState) {
    QWidget root;
    root.resize(320, 80);
    backdrop(&root)->setGeometry(0, 0, 320, 80);
    auto* row = new QHBoxLayout(&root);
    // Passing nullptr as the second name leaves the selected state without a picture of its own. A
    // radius of 32 is half the 64-pixel side, which makes the button a circle.
    auto make = [&](const char* normal, const char* selected) {
        auto* button = new TSButton(&root);
        button->setImage(systemImage(normal), ControlState::normal);
        if (selected) button->setImage(systemImage(selected), ControlState::selected);
        button->setContentTintColor(Qt::white);
        button->setFixedSize(64, 64);
        setBackgroundColor(button, QColor::fromRgbF(0, 0, 0, 0.5));
        setCornerRadius(button, 32);
        row->addWidget(button);
        return button;
    };
    make("play.fill", "pause.fill");
    make("play.fill", "pause.fill")->setSelected(true);
    make("lock.open", "lock")->setEnabled(false);
    TSButton* titled = make("speedometer", nullptr);
    titled->setTitle("1.5 x", ControlState::normal);
    // Replaces the square size set by make to leave room for the title. With the radius still 32,
    // the shape becomes a pill.
    titled->setFixedSize(96, 64);
    save(root, "buttons_normal_selected_disabled_titled");
}

TEST_F(ControlsGallery, SpinnerSeekBadgeAndStyledLabel) {
    QWidget root;
    root.resize(480, 150);
    backdrop(&root)->setGeometry(0, 0, 480, 150);
    auto* spinner = new UIActivityIndicatorView(&root);
    spinner->move(10, 20);
    auto* badge = new SeekView(&root);
    badge->setGeometry(140, 55, 100, 40);
    badge->set("01:20", false);
    // The badge starts hidden, and showing root does not reveal a child that was hidden
    // explicitly.
    badge->show();
    auto* label = new UILabel(&root);
    TextAttributes attributes;
    attributes.font = TextFont{QString(), 30, 0};
    attributes.foregroundColor = QColor(255, 240, 120);
    attributes.strokeColor = Qt::black;
    // The negative width goes with glyphs that are both filled and outlined, so the picture must
    // contain the yellow as well as the black.
    attributes.strokeWidth = -8;
    attributes.shadow = TextShadow{QPointF(3, 3), 4, QColor(0, 0, 0, 200)};
    AttributedText styled;
    styled.append("Stroked", attributes);
    TextAttributes turned = attributes;
    turned.font->angle = 10;
    turned.italic = true;
    styled.append("\nand turned", turned);
    label->setAttributedText(styled);
    label->setTextAlignment(Qt::AlignCenter);
    label->setGeometry(250, 5, 225, 140);
    const QImage image = save(root, "spinner_seek_badge_label");
    // The rectangle lies inside the badge, 10 pixels in from its sides and 5 from its top and
    // bottom, so light pixels from the neighbouring controls cannot satisfy the check.
    EXPECT_TRUE(hasLightPixels(image, QRect(150, 60, 80, 30))) << "the badge's arrow and text";
    // The label's glyphs are filled in their colour and outlined in black.
    bool yellow = false;
    bool black = false;
    for (int y = 5; y < 145; ++y)
        for (int x = 250; x < 475; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room around the fill colour (255, 240, 120) for blended edges. The
            // backdrop passes neither test, as its red of 40 is too low for yellow and too high
            // for black.
            yellow |= c.red() > 230 && c.green() > 220 && c.blue() < 160;
            black |= c.red() < 20 && c.green() < 20 && c.blue() < 20;
        }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(black);
}

}  // namespace
}  // namespace tessel
