/*
 * Tests for the event-driven state machine, its variant that emits directly, detached tasks,
 * provider lookup and the awaiting test helper. Events added to a machine are handled later from
 * the event loop, so those tests add events, wait on a counter the handlers raise, and then
 * compare the states a subscription recorded. The error reporter is shared by the whole process,
 * and the tests that install one replace it with an empty one once they have waited.
 */
#include "platform/bloc/bloc.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "support/test_helpers.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace std::chrono_literals;
using testing_support::waitUntil;

namespace {

struct Load {
    int id = 0;
    bool operator==(const Load&) const = default;
};
struct Fail {
    bool operator==(const Fail&) const = default;
};
struct Slow {
    int id = 0;
    int delayMs = 0;
    bool operator==(const Slow&) const = default;
};
using Event = std::variant<Load, Fail, Slow>;

struct Idle {
    bool operator==(const Idle&) const = default;
};
// States compare by value, which both the skipping of repeats and the expected lists below rely
// on. Two Loading states with different ids are different states.
struct Loading {
    int id = 0;
    bool operator==(const Loading&) const = default;
};
struct Loaded {
    int id = 0;
    bool operator==(const Loaded&) const = default;
};
struct Failed {
    QString message;
    bool operator==(const Failed&) const = default;
};
using State = std::variant<Idle, Loading, Loaded, Failed>;

// One handler of each sort: Load finishes in one go, Fail throws before it emits or counts
// anything, and Slow suspends between its two states.
class CounterBloc : public platform::Bloc<Event, State> {
public:
    CounterBloc() : Bloc(Idle{}) {
        on<Load>([this](const Load& e, Emit emit) {
            ++handled;
            emit(Loading{e.id});
            emit(Loading{e.id});  // equal: not sent again
            emit(Loaded{e.id});
        });
        on<Fail>([](const Fail&, Emit) { throw std::runtime_error("handler broke"); });
        on<Slow>([this](const Slow& e, Emit emit) -> QCoro::Task<> {
            emit(Loading{e.id});
            // The timer lives in the coroutine's frame, so it survives the suspension. The event
            // is read again after the wait, so its reference must stay valid until then.
            QTimer timer;
            timer.start(e.delayMs);
            co_await timer;
            // No suspension lies between the count and the last emit, so a test that waits on the
            // count from the event loop also finds the final state.
            ++handled;
            emit(Loaded{e.id});
        });
    }
    int handled = 0;
    QStringList errors;

protected:
    void onError(const QString& message) override { errors << message; }
};

// The callback captures this object, so it must stay where it was built. The list is declared
// before the subscription: it exists before the first state can arrive and outlives the
// subscription on destruction.
class Recorder {
public:
    explicit Recorder(CounterBloc& bloc)
        : m_sub(bloc.listen([this](const State& s) { states.push_back(s); })) {}
    std::vector<State> states;
    platform::Subscription m_sub;
};

TEST(Bloc, HandlesEventsFromTheEventLoopInOrderAndSkipsEqualStates) {
    CounterBloc bloc;
    Recorder recorder(bloc);
    bloc.add(Load{1});
    bloc.add(Load{2});
    EXPECT_EQ(bloc.handled, 0) << "add must not run the handler inside the call";
    ASSERT_TRUE(waitUntil([&] { return bloc.handled == 2; }));
    // Six emits give four entries, as the repeated Loading of each id is dropped. The initial Idle
    // is absent because listening does not replay the current state.
    const std::vector<State> expected{Loading{1}, Loaded{1}, Loading{2}, Loaded{2}};
    EXPECT_EQ(recorder.states, expected);
    EXPECT_EQ(bloc.state(), State(Loaded{2}));
}

TEST(Bloc, RunsCoroutineHandlersConcurrently) {
    CounterBloc bloc;
    Recorder recorder(bloc);
    // The 140 ms between the two delays keeps the finishing order clear. Handlers run one after
    // the other would give Loaded{1} before Loading{2}.
    bloc.add(Slow{1, 150});
    bloc.add(Slow{2, 10});
    ASSERT_TRUE(waitUntil([&] { return bloc.handled == 2; }));
    // The second handler started while the first waited and finished before it.
    const std::vector<State> expected{Loading{1}, Loading{2}, Loaded{2}, Loaded{1}};
    EXPECT_EQ(recorder.states, expected);
}

TEST(Bloc, ReportsAThrowingHandlerAndGoesOn) {
    QStringList reported;
    platform::setErrorReporter(
        [&](const QString& where, const QString& message) { reported << where + ": " + message; });
    CounterBloc bloc;
    bloc.add(Fail{});
    bloc.add(Load{7});
    // Fail never raises the count, so this waits for the Load queued behind it. Events are taken
    // in order, so the failure has been reported by then.
    ASSERT_TRUE(waitUntil([&] { return bloc.handled == 1; }));
    platform::setErrorReporter({});
    ASSERT_EQ(reported.size(), 1);
    // The reporter's text also carries where the error arose, hence a search; onError gets the
    // bare exception text and is compared whole.
    EXPECT_TRUE(reported[0].contains("handler broke"));
    EXPECT_EQ(bloc.errors, QStringList{"handler broke"});
    EXPECT_EQ(bloc.state(), State(Loaded{7}));
}

TEST(Bloc, SubscriptionEndsWithItsLifetimeAndCloseStopsEverything) {
    CounterBloc bloc;
    std::vector<State> seen;
    {
        auto sub = bloc.listen([&](const State& s) { seen.push_back(s); });
        bloc.add(Load{1});
        ASSERT_TRUE(waitUntil([&] { return bloc.handled == 1; }));
    }
    bloc.add(Load{2});
    ASSERT_TRUE(waitUntil([&] { return bloc.handled == 2; }));
    // The two entries are Loading{1} and Loaded{1}; a subscription still alive would have brought
    // the count to four.
    EXPECT_EQ(seen.size(), 2u) << "a destroyed subscription must hear nothing more";

    // A handler in flight at close emits nothing afterwards; events added after close are dropped.
    Recorder recorder(bloc);
    bloc.add(Slow{3, 50});
    // Once Loading{3} is heard, the handler is waiting on its timer, so the close falls in the
    // middle of its run.
    ASSERT_TRUE(waitUntil([&] { return recorder.states.size() == 1; }));
    bloc.close();
    bloc.add(Load{4});
    // Load 1, Load 2 and the Slow handler make three. The suspended handler still runs to its end
    // after the close; only its Loaded{3} is not delivered.
    ASSERT_TRUE(waitUntil([&] { return bloc.handled == 3; }));
    // Gives the late Load{4} time to show up if it had been queued after all.
    testing_support::spin(20ms);
    EXPECT_EQ(recorder.states, std::vector<State>{Loading{3}});
    EXPECT_EQ(bloc.handled, 3);
}

TEST(Bloc, SharedMachineStaysAliveWhileItsHandlerIsInFlight) {
    auto bloc = std::make_shared<CounterBloc>();
    std::weak_ptr<CounterBloc> weak = bloc;
    bloc->add(Slow{1, 30});
    // The handler must have started before the last outside reference goes, since it is the
    // running handler that keeps the machine alive.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<Loading>(bloc->state()); }));
    bloc.reset();
    EXPECT_FALSE(weak.expired()) << "the running handler holds its machine";
    ASSERT_TRUE(waitUntil([&] { return weak.expired(); }));
}

TEST(Cubit, EmitsDirectlyAndSkipsEqualStates) {
    // Emitting here needs no event loop: listeners are called inside set, so the list can be
    // checked at once.
    struct Count : platform::Cubit<int> {
        Count() : Cubit(0) {}
        void set(int v) { emit(v); }
    } cubit;
    std::vector<int> seen;
    auto sub = cubit.listen([&](int v) { seen.push_back(v); });
    cubit.set(1);
    cubit.set(1);
    cubit.set(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// A listener that emits while the others are being told: every listener ends on the newest state
// and none hears the older one after it, and each listener's argument stays the state it was
// called with for the whole call.
TEST(Cubit, AStateEmittedByAListenerReplacesTheOneBeingSent) {
    struct Count : platform::Cubit<std::vector<int>> {
        Count() : Cubit({}) {}
        void set(std::vector<int> v) { emit(std::move(v)); }
    } cubit;
    std::vector<std::vector<int>> first, second, third;
    auto a = cubit.listen([&](const std::vector<int>& v) {
        first.push_back(v);
        // Only the first state triggers the nested emit; without this check the call for {2, 2}
        // would emit again.
        if (v == std::vector<int>{1}) {
            cubit.set({2, 2});
            // Still what this call was handed, although the machine has moved on.
            first.push_back(v);
        }
    });
    auto b = cubit.listen([&](const std::vector<int>& v) { second.push_back(v); });
    auto c = cubit.listen([&](const std::vector<int>& v) { third.push_back(v); });
    cubit.set({1});
    using Seen = std::vector<std::vector<int>>;
    // The first listener gets {1}, then {2, 2} from inside its own call, then notes its old
    // argument again. The nested round has told all three, so the outer one stops and the others
    // never hear {1}.
    EXPECT_EQ(first, (Seen{{1}, {2, 2}, {1}}));
    EXPECT_EQ(second, (Seen{{2, 2}}));
    EXPECT_EQ(third, (Seen{{2, 2}}));
    EXPECT_EQ(cubit.state(), (std::vector<int>{2, 2}));
}

TEST(FireAndForget, ReportsTheFailureOfADetachedTask) {
    QStringList reported;
    platform::setErrorReporter(
        [&](const QString& where, const QString& message) { reported << where + "|" + message; });
    auto failing = []() -> QCoro::Task<int> {
        QTimer timer;
        // The wait makes the task fail after fireAndForget has returned, when no caller is left to
        // catch the exception.
        timer.start(5);
        co_await timer;
        throw std::runtime_error("offline");
    };
    platform::fireAndForget(failing(), "preload");
    ASSERT_TRUE(waitUntil([&] { return !reported.isEmpty(); }));
    platform::setErrorReporter({});
    EXPECT_EQ(reported, QStringList{"preload|offline"});
}

struct Counter {
    static inline int made = 0;
    Counter() { ++made; }
};
struct Other {};
struct Twice {
    int which;
};

TEST(BlocProvider, CreatesAtFirstLookupOnceAndFindsTheNearestProvider) {
    // The count is static and outlives a test run, so it starts from zero here.
    Counter::made = 0;
    QObject root;
    auto* provider = new platform::BlocProvider(&root);
    provider->provide<Counter>();
    provider->provide<Twice>([] { return std::make_shared<Twice>(Twice{1}); });
    provider->provide<Twice>([] { return std::make_shared<Twice>(Twice{2}); });
    // Registering only stores how to build the object; the first lookup builds it.
    EXPECT_EQ(Counter::made, 0);
    EXPECT_FALSE(provider->created<Counter>());

    QObject child(&root);
    QObject grandChild(&child);
    auto first = platform::BlocProvider::lookup<Counter>(&grandChild);
    auto second = platform::BlocProvider::lookup<Counter>(&child);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Counter::made, 1);
    EXPECT_EQ(platform::BlocProvider::lookup<Twice>(&child)->which, 2)
        << "the later of two providers answers";
    // Both Twice registrations keep their entry, so the names are Counter, Twice and Twice,
    // although only the later one answers.
    EXPECT_EQ(provider->providerNames().size(), 3);

    // A provider nearer to the component answers first; types it lacks come from above.
    auto* inner = new platform::BlocProvider(&child);
    inner->provideValue(std::make_shared<Twice>(Twice{3}));
    EXPECT_EQ(platform::BlocProvider::lookup<Twice>(&grandChild)->which, 3);
    EXPECT_EQ(platform::BlocProvider::lookup<Counter>(&grandChild), first);

    // A type that no provider up the parent chain knows is an exception, not a null result.
    EXPECT_THROW(platform::BlocProvider::lookup<Other>(&grandChild), std::logic_error);
}

}  // namespace

namespace {
TEST(TestSupport, AwaitRethrowsTheExceptionOfACoroutine) {
    auto failing = []() -> QCoro::Task<int> {
        QTimer timer;
        timer.start(1);
        co_await timer;
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(testing_support::await(failing()), std::runtime_error);
    // This coroutine finishes without ever suspending, so await must also cope with a task that is
    // already done.
    auto fine = []() -> QCoro::Task<int> { co_return 4; };
    EXPECT_EQ(testing_support::await(fine()), 4);
}
}  // namespace
