#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/blocs/chat/chat_input_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {

class ChatFieldButton;

// The input row of a chat: the attachment button, the text field with its send picture, and the
// voice recorder, over its own ChatInputBloc. The microphone records while it is held (the mouse
// or Space) and sends when let go; sliding off it to the left, Escape or "Cancel" throw the
// recording away. A short click keeps it recording until the microphone is clicked again.
class ChatInputField : public QWidget {
    Q_OBJECT
public:
    using RecorderFactory = std::function<std::shared_ptr<VoiceRecorder>()>;
    // The recorder rows make; by default the microphone through the voice module.
    static void setRecorderFactory(RecorderFactory factory);

    // A press shorter than this keeps recording after the microphone is let go.
    static constexpr int kHoldMs = 400;
    // How far left of where it was pressed the pointer slides to throw the recording away.
    static constexpr int kSlideToCancel = 60;

    ChatInputField(ChatInputBloc::Options options, FirebaseHelper database = FirebaseHelper(),
                   QWidget* parent = nullptr);
    ~ChatInputField() override;

    QLineEdit* field() const { return m_field; }
    QToolButton* sendButton() const { return m_send; }
    QToolButton* recordButton() const { return m_record; }
    // Shown while recording: the slide-to-cancel text and "Cancel".
    QWidget* recordingStrip() const { return m_recordingStrip; }
    QPushButton* cancelRecordingButton() const { return m_cancelRecording; }
    ChatFieldButton* attachButton() const { return m_attach; }
    ChatInputBloc* bloc() const { return m_bloc.get(); }

Q_SIGNALS:
    // A message was written: the chat goes to its newest end.
    void sent();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const ChatInputState& state);
    void recordPressed();
    void recordReleased();
    void cancelRecording();

    std::shared_ptr<ChatInputBloc> m_bloc;
    platform::Subscription m_subscription;
    QLineEdit* m_field = nullptr;
    QToolButton* m_send = nullptr;
    QToolButton* m_record = nullptr;
    ChatFieldButton* m_attach = nullptr;
    QWidget* m_fieldBox = nullptr;
    QWidget* m_recordingStrip = nullptr;
    QPushButton* m_cancelRecording = nullptr;
    QElapsedTimer m_pressed;         // since the microphone went down
    QPoint m_pressedAt;              // where, in global coordinates
    bool m_recordingLocked = false;  // a short click: recording goes on until the next click
    bool m_ignoreRelease = false;    // the press that sent or cancelled
    std::uint64_t m_fieldSerial = 0;
    std::uint64_t m_noticeSerial = 0;
    std::uint64_t m_sent = 0;
};

}  // namespace app
