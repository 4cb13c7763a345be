#include "app/blocs/omr/omr_test_timer_bloc.h"

#include <QString>

#include "app/base/blank_text.h"
#include "app/blocs/omr/omr_test_bloc.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// The seconds the countdown runs from: the stored remainder on a resume, else the whole test.
std::int64_t omrTotalSeconds(const TestOmrModel& record, bool resume) {
    if (resume && !isBlank(record.timeRemaining))
        return QString::fromStdString(record.timeRemaining).trimmed().toLongLong();
    return QString::fromStdString(record.time).trimmed().toLongLong() * 60;
}

}  // namespace

OmrTestTimerBloc::OmrTestTimerBloc(QuiloTimer::Clock clock)
    : Bloc(OmrTestTimerInitial{}), m_clock(std::move(clock)) {
    on<StartTimer>([this](const StartTimer& event, Emit) {
        m_ticker.reset();
        m_record = event.record;
        m_omr = event.omr;
        m_resume = event.resume;
        m_lastTick = 0;
        // The ticker dies with the state machine, so its callback never outlives `this`.
        m_ticker =
            std::make_unique<QuiloTimer>([this](std::int64_t tick) { add(UpdateTestTime{tick}); }, m_clock);
    });
    on<UpdateTestTime>(
        [this](const UpdateTestTime& event, Emit emit) { return updateTestTime(event, emit); });
    on<StopTimer>([this](const StopTimer&, Emit emit) {
        stop();
        emit(TimeReset{});
    });
}

OmrTestTimerBloc::~OmrTestTimerBloc() = default;

std::int64_t OmrTestTimerBloc::secondsOf(std::size_t index) const {
    const auto it = m_seconds.find(index);
    return it == m_seconds.end() ? 0 : it->second;
}

void OmrTestTimerBloc::poll() {
    if (m_ticker) m_ticker->poll();
}

void OmrTestTimerBloc::stop() {
    m_record.reset();
    if (m_ticker) m_ticker->cancel();
}

QCoro::Task<> OmrTestTimerBloc::updateTestTime(UpdateTestTime event, Emit emit) {
    // A tick of a countdown that was stopped or has ended changes nothing.
    if (!m_record) co_return;
    const std::int64_t remaining = omrTotalSeconds(*m_record, m_resume) - event.tick;
    if (remaining < 1) {
        stop();
        emit(TimeOver{});
        co_return;
    }
    if (const auto omr = m_omr.lock()) {
        if (const auto* shown = std::get_if<QuestionLoaded>(&omr->state()))
            // A busy UI thread reports several seconds in one tick; all of them count.
            m_seconds[shown->index] += std::max<std::int64_t>(1, event.tick - m_lastTick);
    }
    m_lastTick = event.tick;
    try {
        LocalRepo::updateTestOmrModelById(m_record->copyWith(std::to_string(remaining)).toMap());
    } catch (...) {
        platform::reportError(QStringLiteral("OmrTestTimerBloc"), platform::currentExceptionText());
    }
    emit(TimeUpdated{remaining});
}

}  // namespace app
