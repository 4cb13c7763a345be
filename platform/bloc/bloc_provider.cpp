/*
 * Keeps type-erased shared objects in the order their providers were added, taking each one ready
 * made or creating it at the first lookup of its type. m_entries holds that order and m_index maps
 * a type to a position in it, so add() writes both and instance() reads through both. of() climbs
 * the QObject parents and falls back to the provider that last called makeRoot().
 */
#include "platform/bloc/bloc_provider.h"

#include "platform/bloc/bloc.h"

#include <QPointer>

namespace platform {
namespace {
// QPointer turns null when the provider is destroyed, so root() then returns null and not a
// dangling pointer.
QPointer<BlocProvider>& rootSlot() {
    static QPointer<BlocProvider> slot;
    return slot;
}
}  // namespace

QString demangledTypeName(const std::type_info& type) { return detail::typeName(type); }

BlocProvider::BlocProvider(QObject* owner) : QObject(owner) {}

BlocProvider::~BlocProvider() {
    // Objects go in the reverse of their order, as nested providers would unwind.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) it->instance.reset();
}

void BlocProvider::add(std::type_index type, std::function<std::shared_ptr<void>()> create,
                       std::shared_ptr<void> value) {
    // The size before the push is the new entry's position: with two entries present, the third
    // gets 2. An earlier entry of the same type stays in the list, but lookups no longer reach it.
    m_index.insert_or_assign(type, m_entries.size());
    m_entries.push_back(Entry{type, std::move(create), std::move(value)});
}

std::shared_ptr<void> BlocProvider::instance(std::type_index type) {
    auto it = m_index.find(type);
    if (it == m_index.end()) throw std::logic_error("no provider of " + detail::typeName(type).toStdString());
    Entry& entry = m_entries[it->second];
    if (!entry.instance) entry.instance = entry.create();
    return entry.instance;
}

QStringList BlocProvider::providerNames() const {
    QStringList names;
    for (const auto& entry : m_entries) names << detail::typeName(entry.type);
    return names;
}

BlocProvider* BlocProvider::of(const QObject* from) {
    for (const QObject* object = from; object; object = object->parent()) {
        if (auto* provider = object->findChild<BlocProvider*>(QString(), Qt::FindDirectChildrenOnly))
            return provider;
    }
    return root();
}

BlocProvider* BlocProvider::root() { return rootSlot(); }

void BlocProvider::makeRoot() { rootSlot() = this; }

}  // namespace platform
