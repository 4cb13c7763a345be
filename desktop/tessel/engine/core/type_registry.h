#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace tessel {

// Factories of the engine's exchangeable types by name (players, outputs), set on the main thread
// and read from any thread.
template <typename Factory>
class TypeRegistry {
public:
    explicit TypeRegistry(std::map<std::string, Factory> builtIn = {}) : m_factories(std::move(builtIn)) {}

    void add(const std::string& name, Factory factory) {
        std::lock_guard lock(m_mutex);
        m_factories[name] = std::move(factory);
    }
    std::optional<Factory> find(const std::string& name) const {
        std::lock_guard lock(m_mutex);
        const auto found = m_factories.find(name);
        if (found == m_factories.end()) return std::nullopt;
        return found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Factory> m_factories;
};

}  // namespace tessel
