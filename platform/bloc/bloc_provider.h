#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

QString demangledTypeName(const std::type_info& type);

// Holds an ordered list of providers for a component tree. Each provider creates its object at
// the first lookup of its type and keeps it while the provider lives. A component finds the
// nearest provider by walking up its parents (`of`); code without a component uses `root()`.
class BlocProvider : public QObject {
    Q_OBJECT
public:
    // Attached to `owner` (as its child), the provider serves every object below it.
    explicit BlocProvider(QObject* owner = nullptr);
    ~BlocProvider() override;

    // Adds a provider of T made by `create` at the first lookup. Of two providers of one type, the
    // later answers the lookups, as the inner one of two nested providers would.
    template <typename T>
    void provide(std::function<std::shared_ptr<T>()> create = [] { return std::make_shared<T>(); }) {
        add(
            typeid(T), [create = std::move(create)]() -> std::shared_ptr<void> { return create(); }, nullptr);
    }

    // Adds a provider of an object that exists already (made at once).
    template <typename T>
    void provideValue(std::shared_ptr<T> value) {
        add(typeid(T), nullptr, std::move(value));
    }

    template <typename T>
    bool provides() const {
        return m_index.count(typeid(T)) != 0;
    }

    // Whether the object of type T has been made.
    template <typename T>
    bool created() const {
        auto it = m_index.find(typeid(T));
        return it != m_index.end() && m_entries[it->second].instance != nullptr;
    }

    // The object of type T, made now if this is its first lookup. Throws std::logic_error when
    // no provider of T was added.
    template <typename T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(instance(typeid(T)));
    }

    // The type names of the providers, in the order they were added.
    QStringList providerNames() const;

    // The nearest provider above `from` (itself included), else the root provider, else null.
    static BlocProvider* of(const QObject* from);

    // Looks T up from the nearest provider above `from`; throws std::logic_error when none has it.
    template <typename T>
    static std::shared_ptr<T> lookup(const QObject* from) {
        for (const QObject* object = from; object; object = object->parent()) {
            for (auto* provider : object->findChildren<BlocProvider*>(Qt::FindDirectChildrenOnly)) {
                if (provider->provides<T>()) return provider->get<T>();
            }
        }
        if (auto* top = root(); top && top->provides<T>()) return top->get<T>();
        throw std::logic_error("no provider of " + demangledTypeName(typeid(T)).toStdString());
    }

    // The process-wide provider for code without a component (the app's root sets it).
    static BlocProvider* root();
    void makeRoot();

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> instance;
    };
    void add(std::type_index type, std::function<std::shared_ptr<void>()> create,
             std::shared_ptr<void> value);
    std::shared_ptr<void> instance(std::type_index type);

    std::vector<Entry> m_entries;
    std::unordered_map<std::type_index, std::size_t> m_index;
};

}  // namespace platform
