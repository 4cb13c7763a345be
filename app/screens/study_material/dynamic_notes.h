#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/study_material/dynamic_notes_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

// The dynamic notes: one tab per category, or the only category's page alone. It draws only the
// categories' states; the notes states of its tabs belong to the tabs.
class DynamicNotes : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit DynamicNotes(QString title, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const DynamicNotesState& state);
    void showContent(QWidget* content);

    QString m_title;
    std::shared_ptr<DynamicNotesBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
