#pragma once

#include <cstdint>
#include <variant>

#include <QString>

namespace app {

// What an input row draws.
struct ChatInputState {
    // The text the field is to show, put there whenever `fieldSerial` changes: cleared when a
    // text is sent, given back when its write failed.
    QString fieldText;
    std::uint64_t fieldSerial = 0;
    bool recording = false;  // hides the attachment and send buttons
    bool sending = false;    // an upload or write is on its way
    // A failure for the student; the serial tells repeats apart.
    QString notice;
    std::uint64_t noticeSerial = 0;
    // Raised when a message was written: the view brings the list to its newest end.
    std::uint64_t sent = 0;
    bool operator==(const ChatInputState&) const = default;
};

struct SendChatText {
    QString text;
    bool operator==(const SendChatText&) const = default;
};
// The attachment button: pick a picture, upload it and send it.
struct SendChatImage {
    bool operator==(const SendChatImage&) const = default;
};
struct StartVoiceRecording {
    bool operator==(const StartVoiceRecording&) const = default;
};
// Ends the recording and sends it.
struct SendVoiceRecording {
    bool operator==(const SendVoiceRecording&) const = default;
};
struct CancelVoiceRecording {
    bool operator==(const CancelVoiceRecording&) const = default;
};
// A recorded file handed over by a recorder control of its own.
struct SendVoiceFile {
    QString path;
    bool operator==(const SendVoiceFile&) const = default;
};

using ChatInputEvent = std::variant<SendChatText, SendChatImage, StartVoiceRecording, SendVoiceRecording,
                                    CancelVoiceRecording, SendVoiceFile>;

}  // namespace app
