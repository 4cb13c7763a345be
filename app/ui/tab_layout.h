#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QStackedWidget;

namespace app {

class TabController;

enum class TabBarStyle { segmented, buttons, normal };

// The tabbed page: tabs over their pages, under a header with a back button and title, or under
// a plain app bar. The controller is made once, so the set of tabs is fixed for its life.
class TabLayout : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::vector<std::pair<QString, QWidget*>> tabs;  // in order; the layout owns the pages
        int initialIndex = 0;
        std::optional<QString> title;
        bool showHeader = false;
        bool marqueeTitle = false;
        double toolbarHeight = 0;
        bool buttonTabs = false;
        std::optional<TabBarStyle> flavorStyle;  // a style the flavor's tab settings fix
    };

    explicit TabLayout(Params params, QWidget* parent = nullptr);

    TabController* controller() const { return m_controller; }
    TabBarStyle style() const { return m_style; }
    QWidget* tabBar() const { return m_tabBar; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* backButton() const { return m_back; }
    // The header's title; empty without one.
    QString title() const;

    static TabBarStyle resolveTabBarStyle(const std::optional<TabBarStyle>& flavorStyle, bool buttonTabs);

private:
    TabController* m_controller = nullptr;
    TabBarStyle m_style = TabBarStyle::normal;
    QWidget* m_tabBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_back = nullptr;
};

}  // namespace app
