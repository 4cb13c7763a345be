#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/quick_links/quick_links_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The quick-links grid: two columns of cards 280 high, under the title the tile gave. It asks for
// the list each time it is opened; the state machine is the root's.
class QuickLinks : public QWidget {
    Q_OBJECT

public:
    explicit QuickLinks(QString title, QWidget* parent = nullptr);

    // The widget the body shows now (the loader, the error text, the empty view or the grid).
    QWidget* content() const { return m_content; }

private:
    void apply(const QuickLinkState& state);
    void showContent(QWidget* content);

    QString m_title;
    std::shared_ptr<QuickLinksBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
