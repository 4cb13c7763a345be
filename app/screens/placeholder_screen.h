#pragma once

#include <QVariantMap>
#include <QWidget>

#include "app/screens/routes/any_route.h"

namespace app {

class CustomScaffold;

// Stands for a screen whose feature is not built yet: it shows only "<name> is not available yet"
// and keeps what it was opened with (the fields of a name read from data, or the route a test's
// stand-in took), so the routes that lead to it already work.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    PlaceholderScreen(const QString& routeName, QVariantMap args, AnyRoute route = {},
                      QWidget* parent = nullptr);

    const QVariantMap& args() const { return m_args; }
    // The route it stands for, when it is an R.
    template <class R>
    const R* route() const {
        return m_route.as<R>();
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariantMap m_args;
    AnyRoute m_route;
    CustomScaffold* m_frame = nullptr;
};

}  // namespace app
