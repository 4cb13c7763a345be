/*
 * Drives a raised hand from the request to the end of its call, each step taken by an event
 * handler. A request asks for the microphone, writes the hand to the database and then follows its
 * status. An "Accepted" status adds the event that reads the room and token and makes the state
 * active. From there one stream can end the call and another copies the admin's mute into the
 * state. Both phases keep their status stream in `m_status`, and a stream is opened only after the
 * state its callback checks for has been emitted.
 */
#include "app/blocs/live/hand_raise_bloc.h"

#include <stdexcept>

namespace app {
namespace hand_raise_bloc {

// A node that must hold a text.
QString textOf(const platform::DataSnapshot& snapshot, const char* what) {
    // Throwing here stops the activation before it emits, so a missing room or token leaves the
    // state at HandRaiseRequested instead of starting a call with empty values.
    if (!snapshot.rawValue().is_string())
        throw std::runtime_error(std::string("no ") + what + " for the call");
    return snapshot.text();
}

}  // namespace hand_raise_bloc

HandRaiseBloc::HandRaiseBloc(std::shared_ptr<Permissions> permissions, HelperFactory makeHelper)
    : Bloc(HandRaiseInitial{}), m_permissions(std::move(permissions)), m_makeHelper(std::move(makeHelper)) {
    on<CheckIfAlreadyRequested>([](const CheckIfAlreadyRequested&, Emit) {
        throw std::runtime_error("checking an earlier request is not supported");
    });
    on<RequestHandRaise>([this](const RequestHandRaise& event, Emit emit) -> QCoro::Task<> {
        // A refusal writes nothing to the database and emits no state; the callback is the only
        // sign of it.
        if (!m_permissions->requestMicrophone()) {
            if (onMicrophoneRefused) onMicrophoneRefused();
            co_return;
        }
        const FirebaseHelper helper = m_makeHelper();
        const std::string key = co_await helper.raiseHand(event.chatId);
        const HandRaiseRequested requested{QString::fromStdString(key), event.chatId};
        emit(requested);
        if (emit.isDone()) co_return;
        // Must come after the emit: the stream's callback drops every snapshot that arrives while
        // the state is not HandRaiseRequested.
        followRequest(requested);
    });
    on<ActivateHandRaise>([this](const ActivateHandRaise& event, Emit emit) -> QCoro::Task<> {
        const FirebaseHelper helper = m_makeHelper();
        const platform::DataSnapshot room = co_await helper.getHandraiseRoomId(event.chatId);
        const platform::DataSnapshot token = co_await helper.getHandraiseVoiceCallToken(event.chatId);
        const HandRaiseActive active{event.requestKey, hand_raise_bloc::textOf(room, "room"),
                                     hand_raise_bloc::textOf(token, "token"), event.chatId};
        emit(active);
        if (emit.isDone()) co_return;
        // The active state has to be in place first, because onMute ignores a value that arrives
        // without it.
        follow(active);
    });
    // Captured by value in the three handlers below, since they outlive this constructor. The
    // streams are dropped before the final state goes out.
    const auto ending = [this](HandRaiseState next) {
        m_status.reset();
        m_mute.reset();
        emit(std::move(next));
    };
    on<EndHandRaise>([ending](const EndHandRaise&, Emit) { ending(HandRaiseEnded{}); });
    on<RejectHandRaise>([ending](const RejectHandRaise&, Emit) { ending(HandRaiseRejected{}); });
    on<BlockHandRaise>([ending](const BlockHandRaise&, Emit) { ending(HandRaiseBlocked{}); });
}

void HandRaiseBloc::close() {
    // The stream callbacks hold `this`, so they are released before the base class closes.
    m_status.reset();
    m_mute.reset();
    Bloc::close();
}

void HandRaiseBloc::follow(const HandRaiseActive& active) {
    const FirebaseHelper helper = m_makeHelper();
    const auto ignore = [](const platform::DatabaseError&) {};
    m_status = helper.raiseHandStream(
        active.chatId, active.requestKey, [this](const platform::DataSnapshot& s) { onStatus(s); }, ignore);
    m_mute = helper.handRaiseMuteStream(
        active.chatId, active.requestKey, [this](const platform::DataSnapshot& s) { onMute(s); }, ignore);
}

void HandRaiseBloc::followRequest(const HandRaiseRequested& requested) {
    const auto ignore = [](const platform::DatabaseError&) {};
    // `requested` is captured by copy because the callback runs after this method has returned. A
    // status other than the three tested leaves the request waiting.
    m_status = m_makeHelper().raiseHandStream(
        requested.chatId, requested.requestKey,
        [this, requested](const platform::DataSnapshot& snapshot) {
            // The admins answer a raised hand in its status: accepted, the call starts.
            if (!std::holds_alternative<HandRaiseRequested>(state())) return;
            const QString status = snapshot.text();
            if (status == QString::fromUtf8(kAccepted))
                add(ActivateHandRaise{requested.requestKey, requested.chatId});
            else if (status == u"Rejected")
                add(RejectHandRaise{});
            else if (status == u"Blocked")
                add(BlockHandRaise{});
        },
        ignore);
}

void HandRaiseBloc::onStatus(const platform::DataSnapshot& snapshot) {
    const QString status = snapshot.text();
    // During a call the three words mean the same: "Blocked" gives HandRaiseEnded here, but
    // HandRaiseBlocked while the request is still unanswered.
    if (status == u"Ended" || status == u"Blocked" || status == u"Rejected") add(EndHandRaise{});
}

void HandRaiseBloc::onMute(const platform::DataSnapshot& snapshot) {
    const auto* active = std::get_if<HandRaiseActive>(&state());
    if (!active) return;
    HandRaiseActive next = *active;
    // Only the boolean true mutes; a missing node, 1 or the text "true" counts as not muted.
    next.adminMuted = snapshot.rawValue() == true;
    emit(next);
}

}  // namespace app
