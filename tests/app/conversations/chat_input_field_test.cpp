/*
 * Drives the chat input row with mouse and key events and checks whether a voice recording is sent
 * or thrown away. Row joins a real ChatInputField to a fake recorder and to an upload that just
 * notes the path, so a test judges the result by the recording state, the noted uploads and the
 * recorder's cancel count. Recording starts and stops through the event loop, so tests wait for
 * the state after an action and spin for a while before they conclude that nothing was sent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/screens/chat/chat_input_field.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/chat/fake_voice_recorder.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace chat_input_field_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// Must stay where it was built, because the upload callback keeps a pointer to it.
struct Row {
    chat_test::ChatWorld world;
    std::shared_ptr<chat_test::FakeVoiceRecorder> recorder = std::make_shared<chat_test::FakeVoiceRecorder>();
    std::vector<QString> uploaded;
    // Declared last so that it is destroyed first, while the recorder and the upload list that its
    // callbacks use still exist.
    std::unique_ptr<ChatInputField> field;

    Row() {
        ChatInputBloc::Options options;
        options.recorder = recorder;
        options.upload = [this](QString path, Mime) -> QCoro::Task<QString> {
            uploaded.push_back(path);
            co_return u"https://files.example/voice.m4a"_qs;
        };
        // Completes at once, so sending does not wait for a notification.
        options.notifyAdmins = [](nlohmann::ordered_json) -> QCoro::Task<> { co_return; };
        field = std::make_unique<ChatInputField>(std::move(options), world.helper("42"));
        field->resize(600, 60);
        field->show();
        // The keyboard case needs focus on the microphone, which depends on an active window.
        field->activateWindow();
    }
    QToolButton* mic() const { return field->recordButton(); }
    bool recording() const { return field->bloc()->state().recording; }
    // Leaves the button down; the caller decides how the hold ends. The time is counted from the
    // moment recording is reported, so a slow start does not shorten it.
    void holdFor(std::chrono::milliseconds hold) {
        QTest::mousePress(mic(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return recording(); }, 2s));
        testing_support::spin(hold);
    }
};

TEST(ChatInputField, TheRowShowsItsHintAndSendPictureAndHidesThemWhileRecording) {
    Row row;
    EXPECT_EQ(row.field->field()->placeholderText(), u"Type your message here "_qs);
    EXPECT_FALSE(row.field->sendButton()->icon().isNull()) << "the send picture";
    EXPECT_TRUE(row.mic()->isVisible());
    // The button is still down during the checks below, so the row is seen in the middle of a
    // recording.
    row.holdFor(50ms);
    EXPECT_FALSE(row.field->sendButton()->isVisible());
    EXPECT_FALSE(row.field->field()->isVisible());
    EXPECT_TRUE(row.field->recordingStrip()->isVisible());
    EXPECT_NE(row.field->recordingStrip()->findChild<QLabel*>(u"slideToCancel"_qs), nullptr);
    EXPECT_EQ(row.field->recordingStrip()->findChild<QLabel*>(u"slideToCancel"_qs)->text(),
              u" Slide to Cancel >"_qs);
    EXPECT_EQ(row.field->cancelRecordingButton()->text(), u"Cancel"_qs);
}

// Held and let go, the message is sent; slid off to the left, Escape or "Cancel", it is thrown
// away and nothing is uploaded; a short click keeps recording until the microphone is clicked.
TEST(ChatInputField, TheMicrophoneSendsWhenLetGoAndSlideEscapeOrCancelThrowTheRecordingAway) {
    {
        // Each block has a Row of its own, so uploads and cancels are counted from zero.
        Row row;
        // 100 ms past kHoldMs makes the release count as the end of a hold and not as a short
        // click, which would go on recording.
        row.holdFor(std::chrono::milliseconds(ChatInputField::kHoldMs + 100));
        QTest::mouseRelease(row.mic(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return row.uploaded.size() == 1; }, 2s)) << "held and let go: sent";
        EXPECT_FALSE(row.recording());
        EXPECT_EQ(row.recorder->cancelled, 0);
    }
    {
        Row row;
        row.holdFor(50ms);
        const QPoint centre = row.mic()->rect().center();
        // The move a held drag sends (QTest's carries no button).
        const QPointF left = centre - QPoint(ChatInputField::kSlideToCancel + 20, 0);
        // Qt reports a move with no button as its cause and the held one among the pressed
        // buttons. The point lies 20 px beyond the cancel distance, so the slide is clearly
        // complete.
        QMouseEvent drag(QEvent::MouseMove, left, row.mic()->mapToGlobal(left), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(row.mic(), &drag);
        EXPECT_TRUE(waitUntil([&] { return !row.recording(); }, 2s)) << "slid off to the left";
        // Letting go after the slide must not send what was just cancelled; the spin that follows
        // gives a wrong upload time to appear.
        QTest::mouseRelease(row.mic(), Qt::LeftButton);
        testing_support::spin(100ms);
        EXPECT_EQ(row.recorder->cancelled, 1);
        EXPECT_TRUE(row.uploaded.empty());
    }
    {
        Row row;
        // Space is the keyboard's hold.
        row.mic()->setFocus();
        QTest::keyPress(row.mic(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return row.recording(); }, 2s));
        QTest::keyClick(row.mic(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !row.recording(); }, 2s)) << "Escape";
        // The key is let go after Escape, which must not send the recording either.
        QTest::keyRelease(row.mic(), Qt::Key_Space);
        testing_support::spin(100ms);
        EXPECT_EQ(row.recorder->cancelled, 1);
        EXPECT_TRUE(row.uploaded.empty());
    }
    {
        Row row;
        QTest::mouseClick(row.mic(), Qt::LeftButton);  // a short click: it goes on recording
        ASSERT_TRUE(waitUntil([&] { return row.recording(); }, 2s));
        testing_support::spin(100ms);
        EXPECT_TRUE(row.recording());
        QTest::mouseClick(row.field->cancelRecordingButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !row.recording(); }, 2s)) << "Cancel";
        EXPECT_EQ(row.recorder->cancelled, 1);

        // The same row records again after "Cancel", so the single upload expected below can only
        // be the second recording.
        QTest::mouseClick(row.mic(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return row.recording(); }, 2s));
        QTest::mouseClick(row.mic(), Qt::LeftButton);  // the second click sends
        EXPECT_TRUE(waitUntil([&] { return row.uploaded.size() == 1; }, 2s));
        EXPECT_FALSE(row.recording());
    }
}

}  // namespace chat_input_field_test
}  // namespace app
