/*
 * Filters the stored broadcasts by time and topic, copies the remaining ones into the student's
 * help chat and then moves the synced mark forward. The steps run strictly one after another, and
 * a failure in one ends the sync before the next.
 */
#include "app/blocs/chat/broadcast_helper.h"

#include <algorithm>

#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"

namespace app {

// With mark 1000, a broadcast posted at 1000 is dropped and one at 1001 goes on to the topic
// check. Without a mark no broadcast is too old; one shared topic is enough.
bool BroadcastHelper::isMeant(const ChatData& broadcast, const std::optional<std::int64_t>& mark,
                              const std::vector<std::string>& slugs) {
    if (mark && broadcast.postedAt <= *mark) return false;
    if (!broadcast.topics || broadcast.topics->empty()) return true;
    return std::any_of(broadcast.topics->begin(), broadcast.topics->end(), [&](const std::string& topic) {
        return std::find(slugs.begin(), slugs.end(), topic) != slugs.end();
    });
}

QCoro::Task<> BroadcastHelper::syncNewBroadcastMessages() const {
    const std::string userId = m_database.user().userid;
    const std::optional<std::int64_t> mark = co_await m_database.getLastSyncedBroadcastTimestamp();
    std::vector<FirebaseHelper::Broadcast> broadcasts = co_await m_database.readBroadcastMessages();
    const std::vector<std::string> slugs =
        LocalRepo::getSlugs(LocalRepoKeys::myCoursesSlugsList).value_or(std::vector<std::string>{});
    std::erase_if(broadcasts,
                  [&](const FirebaseHelper::Broadcast& b) { return !isMeant(b.message, mark, slugs); });
    // Returning here leaves the mark as it was and also guarantees that front() below has an
    // element.
    if (broadcasts.empty()) co_return;
    std::int64_t newest = broadcasts.front().message.postedAt;
    for (const FirebaseHelper::Broadcast& b : broadcasts) newest = std::max(newest, b.message.postedAt);
    co_await m_database.pushBroadcastMessagesToHelpChats(QString::fromStdString(userId),
                                                         std::move(broadcasts));
    // Written last: if the push fails, the old mark stays and the next sync picks the same
    // broadcasts again.
    co_await m_database.updateLastSyncedBroadcastTimestamp(newest);
}

}  // namespace app
