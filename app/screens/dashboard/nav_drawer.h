#pragma once

#include <QWidget>
#include <vector>

#include "app/flavors/nav_drawer_item.h"

class QLabel;
class QVBoxLayout;

namespace app {

class ImageBuilder;

// The side drawer of home and of page frames that have one: the user's picture and name (or,
// for a guest, a way to log in), the gathered entries and the social links. Each time it is
// shown it reads the user, the configuration and the stored entries again.
class NavDrawer : public QWidget {
    Q_OBJECT

public:
    explicit NavDrawer(QWidget* parent = nullptr);

    // Reads everything again and rebuilds the rows.
    void reload();
    // The entries of the last reload, shown or not.
    const std::vector<NavDrawerItem>& entries() const { return m_entries; }
    // The titles of the rows shown, top to bottom.
    QStringList shownTitles() const;

    // What a tap on `item` does, from the drawer's place on the route stack.
    void onTapped(const NavDrawerItem& item);

    // The share sheet's text: the app's title and its store page.
    static QString shareText();
    static constexpr const char* kContinueToLogin = "Continue to Login";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    QWidget* buildRow(const NavDrawerItem& item);
    void closeHost();
    void backToHome();

    QWidget* m_content = nullptr;
    std::vector<NavDrawerItem> m_entries;
};

}  // namespace app
