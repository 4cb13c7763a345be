#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/study_material/notes2_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

// The note categories, one tile each; a tile opens that category's PDFs. Asks for the
// categories whenever it is made, shown again or refreshed.
class Notes2 : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    Notes2(QString title, bool showAppBar, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const Notes2State& state);
    void showContent(QWidget* content);

    std::shared_ptr<Notes2Bloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
