/*
 * Checks the label's text modes, the free functions that attach content mode, background, opacity
 * and rotation to a plain QWidget, and the symbol pictures. Most cases set a value and read it
 * back through the matching getter. The animation cases also need the event loop to run, and the
 * rotation case compares grabbed images pixel by pixel.
 */
#include "desktop/tessel/controls/image_view.h"
#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/controls/view_helpers.h"
#include "tests/support/test_helpers.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(UILabelTest, NumberOfLinesReadsOneOnlyInSingleLineMode) {
    UILabel label;
    EXPECT_EQ(label.numberOfLines(), 0);
    // Word wrap goes with a reading of 0, so a limit of 3 is read back as 0 with wrapping on. The
    // second {1, 1} comes after wrapping values to show that single-line mode can be entered
    // again.
    for (const auto& [set, read] : {std::pair{1, 1}, {0, 0}, {3, 0}, {1, 1}, {2, 0}}) {
        label.setNumberOfLines(set);
        EXPECT_EQ(label.numberOfLines(), read) << set;
        EXPECT_EQ(label.wordWrap(), read == 0) << set;
    }
}

TEST(UILabelTest, AttributedTextNoneLeavesAnEmptyLabelAndPlainTextReplacesStyledText) {
    UILabel label;
    label.setAttributedText(AttributedText("styled"));
    EXPECT_EQ(label.text(), "styled");
    // Passing nullopt clears the plain text as well as the styled text.
    label.setAttributedText(std::nullopt);
    EXPECT_TRUE(label.attributedText().isEmpty());
    EXPECT_EQ(label.text(), "");
    label.setAttributedText(AttributedText("styled"));
    label.setText("plain");
    EXPECT_TRUE(label.attributedText().isEmpty());
    EXPECT_EQ(label.text(), "plain");
}

TEST(UILabelTest, IsAPlainWhiteLeftAlignedLabel) {
    UILabel label;
    EXPECT_EQ(label.textColor(), QColor(Qt::white));
    // Tests the one flag, because an alignment value may also carry a vertical part.
    EXPECT_TRUE(label.textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(label.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label.textInteractionFlags(), Qt::NoTextInteraction);
}

TEST(ViewHelpersTest, ContentModeKeepsTheThreeScalingsAndReadsCenterAsFit) {
    struct Case {
        ContentMode set;
        ContentMode read;
    };
    QWidget view;
    EXPECT_EQ(contentMode(&view), ContentMode::scaleAspectFit);
    // The order matters, since the cases share one view. topLeft comes right after center and
    // leaves it in place, so it too reads as scaleAspectFit.
    for (const Case& c : {Case{ContentMode::scaleToFill, ContentMode::scaleToFill},
                          Case{ContentMode::scaleAspectFill, ContentMode::scaleAspectFill},
                          Case{ContentMode::center, ContentMode::scaleAspectFit},
                          Case{ContentMode::topLeft, ContentMode::scaleAspectFit},  // ignored: center stays
                          Case{ContentMode::scaleAspectFit, ContentMode::scaleAspectFit}}) {
        setContentMode(&view, c.set);
        EXPECT_EQ(contentMode(&view), c.read) << static_cast<int>(c.set);
    }
    // contentMode reads center as a fit, so isContentCentered is what tells the two apart. Setting
    // bottom afterwards is ignored and the centring stays.
    setContentMode(&view, ContentMode::center);
    EXPECT_TRUE(isContentCentered(&view));
    setContentMode(&view, ContentMode::bottom);
    EXPECT_TRUE(isContentCentered(&view));
}

TEST(ViewHelpersTest, BackgroundColorIsNoneUntilSet) {
    QWidget view;
    EXPECT_FALSE(backgroundColor(&view));
    setBackgroundColor(&view, QColor(0, 0, 0, 128));
    EXPECT_EQ(backgroundColor(&view), QColor(0, 0, 0, 128));
    setBackgroundColor(&view, std::nullopt);
    EXPECT_FALSE(backgroundColor(&view));
}

TEST(ViewHelpersTest, AlphaMultipliesDownTheTree) {
    QWidget band;
    auto* bar = new QWidget(&band);
    auto* button = new QWidget(bar);
    EXPECT_DOUBLE_EQ(effectiveAlpha(button), 1.0);
    setAlpha(&band, 0.5);
    setAlpha(bar, 0.5);
    EXPECT_DOUBLE_EQ(alpha(button), 1.0);
    // The button's own alpha of 1 is multiplied by that of both ancestors: 1 × 0.5 × 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(effectiveAlpha(button), 0.25);
}

TEST(ViewHelpersTest, AnimateRunsOpacityChangesOverTheDurationThenCompletes) {
    QWidget view;
    int completions = 0;
    bool finished = false;
    // The change made inside the first callback becomes the end value of an animation, so the view
    // still reads 1.0 when animate returns. Both callbacks capture locals by reference, which is
    // why the test waits for completion before it leaves.
    animate(
        0.1, [&] { setAlpha(&view, 0); },
        [&](bool done) {
            ++completions;
            finished = done;
        });
    EXPECT_DOUBLE_EQ(alpha(&view), 1.0) << "the change starts from the current value";
    ASSERT_TRUE(testing_support::waitUntil([&] { return completions > 0; }, std::chrono::seconds(5)));
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(alpha(&view), 0.0);
    // Runs the event loop a little longer, so that a second call of the completion handler would
    // be counted.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(completions, 1);
}

TEST(ViewHelpersTest, ADirectChangeTakesOverFromARunningAnimation) {
    QWidget view;
    bool completed = false;
    animate(
        0.2, [&] { setAlpha(&view, 0); }, [&](bool) { completed = true; });
    // Made outside an animate call, so it takes effect directly. The completion handler must still
    // run, and the animation's end value of 0 must not overwrite 0.8.
    setAlpha(&view, 0.8);
    ASSERT_TRUE(testing_support::waitUntil([&] { return completed; }, std::chrono::seconds(5)));
    EXPECT_DOUBLE_EQ(alpha(&view), 0.8);
}

TEST(ViewHelpersTest, AnimateWithoutChangesCompletesAtOnce) {
    bool completed = false;
    animate(
        0.3, [] {}, [&](bool done) { completed = done; });
    // No event loop has run since the call, so the handler must have been called, with true,
    // before animate returned.
    EXPECT_TRUE(completed);
}

// The share of pixels that differ clearly (edges may differ by antialiasing).
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
    return double(differing) / (a.width() * a.height());
}

// The arrow is symmetric about its horizontal axis, so half a turn equals a left-right mirror.
TEST(ViewHelpersTest, CenterRotateTurnsThePictureAndZeroRestoresIt) {
    ImageView arrow;
    arrow.setImage(systemImage("forward.fill"));
    arrow.resize(40, 40);
    setBackgroundColor(&arrow, Qt::black);
    const QImage upright = arrow.grab().toImage();
    centerRotate(&arrow, 180);
    const QImage turned = arrow.grab().toImage();
    EXPECT_GT(differingShare(turned, upright), 0.1);
    // Mirrors left to right only. The small allowance covers edge pixels that the rotation blends
    // differently.
    EXPECT_LT(differingShare(turned, upright.mirrored(true, false)), 0.01);
    centerRotate(&arrow, 0);
    // Demands an exact match, so a rotation of 0 has to draw the same pixels as a view that was
    // not turned.
    EXPECT_EQ(arrow.grab().toImage(), upright);
}

TEST(SymbolImagesTest, EverySymbolTheViewsUseHasAPictureAndUnknownNamesHaveNone) {
    for (const char* name :
         {"play.fill", "pause.fill", "arrow.counterclockwise", "lock", "lock.open", "gobackward.10",
          "goforward.10", "pip.enter", "pip.exit", "captions.bubble", "arrow.up.right.video", "waveform",
          "video.badge.ellipsis", "speedometer", "forward.fill"}) {
        const QImage image = systemImage(name).pixmap(24, 24).toImage();
        // Stops the test here, as the pixel scan below needs an image to read.
        ASSERT_FALSE(image.isNull()) << name;
        bool drawn = false;
        // A picture can be non-null and still blank, so the scan looks for one pixel that is not
        // fully transparent and stops at the first.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << name;
    }
    EXPECT_TRUE(systemImage("no.such.symbol").isNull());
    EXPECT_FALSE(resourceImage("loading").isNull());
}

}  // namespace
}  // namespace tessel
