#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/route_aware.h"

namespace app {

struct StudyMaterialRemoteConfig;
class TabLayout;

// The study material in the tabs the server configuration switches on, names and orders.
// Without a configuration it shows nothing.
class StudyMaterialScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    // The pages a tab can hold.
    enum class Page { eBooks, notes, store, syllabus, externalBooks, pdf };
    struct Tab {
        Page page;
        QString title;
        int position = -1;  // -1: none
        bool operator==(const Tab&) const = default;
    };

    explicit StudyMaterialScreen(QString title, QWidget* parent = nullptr);

    // The switched-on tabs: those with a position first, by position, then the rest; ties keep
    // the order e-books, notes, store, syllabus, external books, PDFs.
    static std::vector<Tab> tabsOf(const StudyMaterialRemoteConfig& config);
    // A configured position: a whole number of 0 or more, else none (-1).
    static int positionOf(const std::optional<std::string>& text);

    // Null while there is no configuration.
    TabLayout* tabs() const { return m_tabs; }
    const std::vector<Tab>& shownTabs() const { return m_shown; }
    // Every tab page loads its list again.
    void routeShownAgain() override;

private:
    static QWidget* pageFor(Page page);

    TabLayout* m_tabs = nullptr;
    std::vector<Tab> m_shown;
};

}  // namespace app
