#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/study_material/study_materials_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The store's products, one card each, in the reply's order. The list comes from the shared
// study-material machine; states that answer a study-material list are another screen's and
// leave this one as it is.
class Store : public QWidget {
    Q_OBJECT

public:
    Store(std::optional<QString> title, bool showAppBar, QWidget* parent = nullptr);
    // Loads the list again, as each showing of the screen does.
    void refresh();
    StatePane* pane() const { return m_pane; }
    int productCount() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const StudyMaterialsState& state);

    std::shared_ptr<StudyMaterialsBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    int m_shown = 0;
};

}  // namespace app
