#pragma once

#include <QWidget>
#include <functional>

#include "app/models/quick_link_data.h"

class QPushButton;

namespace app {

// One quick link in its grid cell: the picture filling the free height, the title and "View",
// which opens the page inside the app.
class QuickLinkCard : public QWidget {
    Q_OBJECT

public:
    explicit QuickLinkCard(QuickLinkData link, QWidget* parent = nullptr);

    // What "View" opens on the link's address; unset, the in-app web page with its top bar.
    using PageFactory = std::function<QWidget*(const QString& address)>;
    static void setPageFactory(PageFactory factory);

    const QuickLinkData& link() const { return m_link; }
    QPushButton* viewButton() const { return m_view; }

private:
    QuickLinkData m_link;
    QPushButton* m_view = nullptr;
};

}  // namespace app
