#pragma once

#include <QString>
#include <QVariantMap>

#include "app/screens/placeholder_screen.h"
#include "app/screens/screen_registry.h"

namespace testing_support {

// While it lives, the named screen opens as a placeholder that keeps what it was handed, so a test
// can read what a screen gives another feature's screen without building that screen.
class ScreenStandIn {
public:
    explicit ScreenStandIn(QString name)
        : m_name(std::move(name)), m_real(app::ScreenRegistry::factory(m_name)) {
        app::ScreenRegistry::registerScreen(m_name, placeholder(m_name));
    }
    // A screen that was not registered stays a placeholder, as it opened before.
    ~ScreenStandIn() { app::ScreenRegistry::registerScreen(m_name, m_real ? m_real : placeholder(m_name)); }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

private:
    static app::ScreenRegistry::Factory placeholder(const QString& name) {
        return [name](const QVariantMap& args) -> QWidget* { return new app::PlaceholderScreen(name, args); };
    }

    QString m_name;
    app::ScreenRegistry::Factory m_real;
};

}  // namespace testing_support
