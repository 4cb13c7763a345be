/*
 * Sends one long message in the help chat of a 1280x800 window, then measures the bubble it
 * appears in against the chat's reading column. The message goes in by key events to the focused
 * widget, so the field has to be clicked first.
 */
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/screens/chat/chat_bubbles.h"
#include "platform/ui/responsive.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

class HelpChatWidthJourney : public Journey {};

// The help chat on a desktop window: a long text the student sends by Return wraps in a bubble
// of a reading width, inside the chat's centred column, rather than at 200 px at the window's edge.
TEST_F(HelpChatWidthJourney, ALongTextSentOnADesktopWindowWrapsInAWideBubble) {
    ASSERT_TRUE(startSignedIn({1280, 800})) << where();
    ASSERT_TRUE(tapBottomBar(u"Chats"_qs)) << where();
    ASSERT_TRUE(seesPart(u"how can we help you today?"_qs, 20s)) << where();
    // The loop has no break, so with several visible, enabled fields the last one found is used.
    QLineEdit* field = nullptr;
    for (auto* edit : root->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled()) field = edit;
    ASSERT_NE(field, nullptr) << where();
    click(field);
    const QString text =
        u"Could you tell me when the next mock test opens and whether the recorded lecture on "
        "percentages will stay in the course after the live batch ends? I would like to plan my week."_qs;
    typeKeys(text);
    press(Qt::Key_Return);
    ChatBubbleSelector* sent = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            for (auto* row : root->findChildren<ChatBubbleSelector*>())
                for (auto* label : row->findChildren<QLabel*>())
                    if (row->isVisible() && row->kind() == ChatBubbleKind::userText &&
                        label->text().contains(u"plan my week"_qs))
                        sent = row;
            return sent != nullptr;
        },
        20s))
        << where();
    // The row can be found before its layout has settled, so the widths are read only after a
    // pause.
    testing_support::spin(500ms);
    QWidget* bubble = sent->findChild<QWidget*>(u"UserChatBubble"_qs);
    const int left = bubble->mapTo(root.get(), QPoint(0, 0)).x();
    const int rowLeft = sent->mapTo(root.get(), QPoint(0, 0)).x();
    const int column = platform::Responsive::instance().readingWidth(sent->width());
    // The column is centred in the row, so its right edge is half the row plus half the column
    // from the row's left: a row of 1280 at 0 with a column of 720 gives (1280 + 720) / 2 = 1000.
    const int columnRight = rowLeft + (sent->width() + column) / 2;
    EXPECT_GT(bubble->width(), 500) << "the text wraps in a narrow bubble";
    EXPECT_LE(left + bubble->width(), columnRight) << "the bubble sits at the window's edge";
    shots << program_walk::shoot(*root, u"desktop"_qs, u"help_chat_1280x800"_qs);
}

}  // namespace
}  // namespace journeys
