#pragma once

#include <QVariantMap>
#include <QWidget>

namespace app {

class CustomScaffold;

// Stands for a screen whose feature is not built yet: it shows only "<name> is not available yet"
// and keeps the arguments it was opened with, so the routes that lead to it already work.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    PlaceholderScreen(const QString& routeName, QVariantMap args, QWidget* parent = nullptr);

    const QVariantMap& args() const { return m_args; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariantMap m_args;
    CustomScaffold* m_frame = nullptr;
};

}  // namespace app
