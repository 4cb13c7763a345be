/*
 * Implements the database interface on a MemoryStore, with listener events delivered through the
 * Qt event loop. A put from the store is queued to the context object's thread, where the
 * listener's QueryView turns it into events for the handler. Handlers therefore run only while
 * that thread processes events. Cancelling, going offline and destruction all clear a listener's
 * active flag, which stops deliveries already queued.
 */
#include "platform/cloud/in_memory_database.h"

#include <QMetaObject>
#include <QPointer>

namespace platform {

struct InMemoryDatabase::Listener {
    // The mask is split so that the view learns separately about value and child events: 3 becomes
    // 1 and 2.
    Listener(QString key, QuerySpec spec, int mask, DatabaseEventHandler handler)
        : view(std::move(key), std::move(spec), mask & static_cast<int>(DatabaseEventType::Value),
               mask & ~static_cast<int>(DatabaseEventType::Value)),
          eventMask(mask),
          onEvent(std::move(handler)) {}

    // The caller holds a shared pointer meanwhile, so a handler that cancels its subscription
    // cannot destroy this listener in the middle of the loop.
    void deliver(const std::vector<QueryView::Put>& puts) {
        for (const auto& event : view.apply(puts)) {
            if (!active) return;  // the handler cancelled its own subscription
            if (eventMask & static_cast<int>(event.type)) onEvent(event);
        }
    }

    QueryView view;
    int eventMask;
    DatabaseEventHandler onEvent;
    bool active = true;
};

InMemoryDatabase::InMemoryDatabase(std::shared_ptr<MemoryStore> store) : m_store(std::move(store)) {}

InMemoryDatabase::~InMemoryDatabase() {
    // Listeners stop first, so the writes that follow raise no events for this client's own
    // handlers.
    stopListeners();
    applyOnDisconnectWrites();
}

QCoro::Task<DataSnapshot> InMemoryDatabase::read(DatabasePath::Keys path, QuerySpec spec) {
    QString key = path.empty() ? QString() : QString::fromStdString(path.back());
    co_return QueryView::evaluate(key, spec, m_store->read(path));
}

QCoro::Task<> InMemoryDatabase::write(DatabasePath::Keys path, nlohmann::json value) {
    // QCoro tasks start at once, so the store is changed by the time this call returns, even if
    // the task is never awaited.
    m_store->set(path, value);
    co_return;
}

QCoro::Task<> InMemoryDatabase::merge(DatabasePath::Keys path, nlohmann::json children) {
    m_store->update(path, children);
    co_return;
}

QCoro::Task<RealtimeDatabase::Tagged> InMemoryDatabase::readTagged(DatabasePath::Keys path) {
    auto [value, tag] = m_store->readTagged(path);
    co_return Tagged{std::move(value), std::move(tag)};
}

QCoro::Task<std::optional<RealtimeDatabase::Tagged>> InMemoryDatabase::writeIfTag(DatabasePath::Keys path,
                                                                                  std::string tag,
                                                                                  nlohmann::json value) {
    // No conflict gives nullopt. Otherwise the value and tag from the store go back to the caller,
    // which can try again with them.
    auto conflict = m_store->compareAndSet(path, tag, value);
    if (!conflict) co_return std::nullopt;
    co_return Tagged{std::move(conflict->first), std::move(conflict->second)};
}

Subscription InMemoryDatabase::listen(DatabasePath::Keys path, QuerySpec spec, int eventMask,
                                      DatabaseEventHandler onEvent, DatabaseErrorHandler) {
    QString key = path.empty() ? QString() : QString::fromStdString(path.back());
    auto listener = std::make_shared<Listener>(key, std::move(spec), eventMask, std::move(onEvent));
    // The queued calls hold only a weak pointer, so the entry in m_listeners decides how long the
    // listener lives.
    std::weak_ptr<Listener> weak = listener;
    QPointer<QObject> context = &m_context;
    auto post = [weak, context](std::vector<QueryView::Put> puts) {
        if (!context) return;
        QMetaObject::invokeMethod(
            context.data(),
            [weak, puts = std::move(puts)] {
                // The subscription may have been cancelled between posting and running, so both
                // existence and the flag are checked here.
                if (auto alive = weak.lock(); alive && alive->active) alive->deliver(puts);
            },
            Qt::QueuedConnection);
    };
    // Even a put posted during this call waits in the queue; on the context's thread the handler
    // cannot run before the subscription is returned.
    int id = m_store->listen(path, post);
    m_listeners.emplace(id, listener);
    // A subscription may outlive the client. The expiry test must come before any use of the
    // captured this, which would then be dangling.
    std::weak_ptr<int> database = m_lifetime;
    return Subscription([this, id, weak, database] {
        if (auto alive = weak.lock()) alive->active = false;
        if (database.expired()) return;  // the client is gone and has stopped its listeners
        m_store->unlisten(id);
        m_listeners.erase(id);
    });
}

void InMemoryDatabase::applyOnDisconnectWrites() {
    for (auto& pending : takeOnDisconnectWrites()) {
        if (pending.merge) {
            m_store->update(pending.path, pending.value);
        } else {
            m_store->set(pending.path, pending.value);
        }
    }
}

void InMemoryDatabase::stopListeners() {
    for (auto& [id, listener] : m_listeners) {
        listener->active = false;
        m_store->unlisten(id);
    }
    // The map is cleared after the loop, because erasing entries inside it would invalidate the
    // iteration.
    m_listeners.clear();
}

QCoro::Task<> InMemoryDatabase::goOffline() {
    // Events these writes queue for this client are dropped when called on the context's thread,
    // since the flags are cleared before the queue runs.
    applyOnDisconnectWrites();
    stopListeners();
    co_return;
}

}  // namespace platform
