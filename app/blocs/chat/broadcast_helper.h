#pragma once

#include <qcoro/qcorotask.h>

#include "app/firebase/firebase_helper.h"

namespace app {

// Copies the broadcasts meant for the student into the student's help chat: those posted after
// the last synced mark, untargeted or for one of the student's course slugs.
class BroadcastHelper {
public:
    explicit BroadcastHelper(FirebaseHelper database = FirebaseHelper()) : m_database(std::move(database)) {}

    // Completes when done; any failed read or write fails it (the mark keeps the last batch's).
    QCoro::Task<> syncNewBroadcastMessages() const;

    // Whether a broadcast is kept for a mark and the student's slugs.
    static bool isMeant(const ChatData& broadcast, const std::optional<std::int64_t>& mark,
                        const std::vector<std::string>& slugs);

private:
    FirebaseHelper m_database;
};

}  // namespace app
