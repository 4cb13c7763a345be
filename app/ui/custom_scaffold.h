#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace app {

class CommonAppBar;
class DrawerHost;

// The page frame: the common app bar (or none), the body, an optional floating button and the
// background colour.
class CustomScaffold : public QWidget {
    Q_OBJECT

public:
    enum class FabLocation { endFloat, centerDocked };

    struct Params {
        QWidget* body = nullptr;
        bool showAppBar = true;
        std::optional<QString> title;
        bool safeArea = true;  // without app bar: keep clear of the top and bottom insets
        QWidget* floatingActionButton = nullptr;
        FabLocation floatingActionButtonLocation = FabLocation::endFloat;
        QColor backgroundColor = Qt::white;
        // The page's navigation drawer, opened from a button at the app bar's start; none when
        // null. The frame takes it over.
        QWidget* drawer = nullptr;
    };

    explicit CustomScaffold(Params params, QWidget* parent = nullptr);

    CommonAppBar* appBar() const { return m_appBar; }
    QWidget* body() const { return m_body; }
    DrawerHost* drawerHost() const { return m_drawerHost; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFab();

    CommonAppBar* m_appBar = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_fab = nullptr;
    DrawerHost* m_drawerHost = nullptr;
    FabLocation m_fabLocation;
};

}  // namespace app
