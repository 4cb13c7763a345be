#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "app/blocs/live/live_chat_state.h"
#include "app/firebase/firebase_helper.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

// One live class chat panel: the on/off and privacy switches, the admins' and students' message
// windows, the pinned message, the student's own messages kept on this device, and sending.
// Made by its panel (held by a shared_ptr) and closed with it. At most one admin and one
// students' subscription are open at a time; an overlay listens only while it is open.
class LiveChatBloc : public platform::Bloc<LiveChatEvent, LiveChatState> {
public:
    struct Options {
        QString chatKey;     // the class's chat node
        QString chatStatus;  // the class record's "chatStatus": "2" hides the mode menu
        bool overlay = false;
        // Milliseconds since the epoch; the wall clock unless a test gives its own.
        std::function<std::int64_t()> now;
    };

    static constexpr std::size_t kLocalCopyLimit = 100;
    static constexpr int kResubscribeDelayMs = 1000;

    LiveChatBloc(Options options, FirebaseHelper database = FirebaseHelper());
    ~LiveChatBloc() override;
    void close() override;

    bool isListening() const { return m_listening; }

private:
    void setupListeners();
    void pauseListeners();
    void onDropdownChange();
    void loadLocalUserMessages();
    void saveLocalUserMessages();
    void onPrivacy(const platform::DataSnapshot& snapshot);
    void onStatus(const platform::DataSnapshot& snapshot);
    void onPinned(const platform::DataSnapshot& snapshot);
    void emitCombinedMessages();
    void resubscribeLater();
    // `localCopy`: the device's copy of the message, marked failed when the send fails.
    QCoro::Task<> send(LiveCommentModel message, std::optional<LiveCommentModel> localCopy);
    LiveCommentModel newMessage(const QString& text) const;
    std::int64_t now() const;
    void update(const std::function<void(LiveChatState&)>& change);
    bool showSelfChats() const { return state().selectedOption == QString::fromUtf8(kSelfChats); }

    Options m_options;
    FirebaseHelper m_database;
    std::string m_userId;
    std::int64_t m_selfChatsInitializationTime = 0;
    std::vector<LiveCommentModel> m_admin;
    std::vector<LiveCommentModel> m_students;
    std::vector<LiveCommentModel> m_local;
    bool m_listening = false;
    platform::Subscription m_status;
    platform::Subscription m_privacy;
    platform::Subscription m_pinned;
    platform::Subscription m_adminSubscription;
    platform::Subscription m_studentSubscription;
    QObject m_timers;  // pending resubscriptions die with the machine
};

}  // namespace app
