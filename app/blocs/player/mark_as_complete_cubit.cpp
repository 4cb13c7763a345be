/*
 * Keeps one video's completion mark in step with the server by way of LocalRepo. load() reads the
 * stored mark, while toggle() goes busy, sends the request, stores the returned list and reads the
 * mark back from the store. Both emit a whole state, built from a copy of the current one.
 */
#include "app/blocs/player/mark_as_complete_cubit.h"

#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"

namespace app {

MarkAsCompleteCubit::MarkAsCompleteCubit(std::shared_ptr<NetworkHelper> network, std::string courseId,
                                         std::string videoId, bool folderWiseCourse)
    : Cubit(MarkAsCompleteState{}),
      m_network(std::move(network)),
      m_courseId(std::move(courseId)),
      m_videoId(std::move(videoId)),
      m_folderWiseCourse(folderWiseCourse) {}

void MarkAsCompleteCubit::load() {
    MarkAsCompleteState next = state();
    next.complete = LocalRepo::getVideoWatchHistoryById(m_courseId, m_videoId);
    emit(next);
}

QCoro::Task<> MarkAsCompleteCubit::toggle(std::shared_ptr<MarkAsCompleteCubit> self) {
    // A tap during a running request is dropped; the busy state goes out before the first wait, so
    // the next call already sees it.
    if (self->state().busy) co_return;
    MarkAsCompleteState next = self->state();
    next.busy = true;
    self->emit(next);
    NetworkHelper::Params body{{"item_id", self->m_courseId},
                               {"item_type", self->m_folderWiseCourse ? "10" : "1"},
                               {"video_id", self->m_videoId}};
    try {
        const std::vector<std::string> completed =
            co_await self->m_network->markVideoAsComplete(std::move(body));
        LocalRepo::toggleVideoCompletion(self->m_courseId, completed);
        next = self->state();
        next.busy = false;
        next.complete = LocalRepo::getVideoWatchHistoryById(self->m_courseId, self->m_videoId);
    } catch (const std::exception&) {
        // Copied afresh after the wait, because load() may have emitted meanwhile; the mark itself
        // stays as it was.
        next = self->state();
        next.busy = false;
        ++next.failures;
    }
    self->emit(next);
}

}  // namespace app
