#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/free_courses/featured_classes_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The featured classes under the title the page was opened with, one card each, on the app's
// shared machine. It loads when made and whenever it is shown again, never on a redraw.
class FeaturedClasses : public QWidget {
    Q_OBJECT

public:
    explicit FeaturedClasses(QString title, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    const std::vector<QWidget*>& cards() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();
    void apply(const FeaturedClassesState& state);

    QString m_title;
    bool m_hidden = false;
    std::shared_ptr<FeaturedClassesBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_cards;
};

}  // namespace app
