#pragma once

#include <QString>

#include "app/screens/screen_registry.h"

namespace testing_support {

// While it lives, the placeholder screen opens in place of the named opener, so a test can see
// what the caller handed over without the opener's own requests.
class PlaceholderOpener {
public:
    explicit PlaceholderOpener(QString name)
        : m_name(std::move(name)), m_real(app::ScreenRegistry::opener(m_name)) {
        app::ScreenRegistry::registerOpener(m_name, {});
    }
    ~PlaceholderOpener() { app::ScreenRegistry::registerOpener(m_name, m_real); }
    PlaceholderOpener(const PlaceholderOpener&) = delete;
    PlaceholderOpener& operator=(const PlaceholderOpener&) = delete;

private:
    QString m_name;
    app::ScreenRegistry::Opener m_real;
};

}  // namespace testing_support
