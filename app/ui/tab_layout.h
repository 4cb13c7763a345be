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

    TabController* controller() const { return controller_; }
    TabBarStyle style() const { return style_; }
    QWidget* tabBar() const { return tabBar_; }
    QStackedWidget* pages() const { return pages_; }
    QWidget* backButton() const { return back_; }

    static TabBarStyle resolveTabBarStyle(const std::optional<TabBarStyle>& flavorStyle,
                                          bool buttonTabs);

private:
    TabController* controller_ = nullptr;
    TabBarStyle style_ = TabBarStyle::normal;
    QWidget* tabBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* back_ = nullptr;
};

}  // namespace app
