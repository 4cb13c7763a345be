/*
 * Draws the store's product list from whatever state the StudyMaterialsBloc is in. The constructor
 * puts up a loading pane, subscribes and draws the current state; each showing then sends
 * LoadStore, and the answers arrive through apply(), which replaces the pane's content.
 */
#include "app/screens/store/store.h"

#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/store/store_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Store::Store(std::optional<QString> title, bool showAppBar, QWidget* parent) : QWidget(parent) {
    setObjectName(u"Store"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane;
    m_pane->showLoading();
    CustomScaffold::Params frame;
    frame.body = m_pane;
    // A title that is not empty brings the bar up even when showAppBar is false.
    frame.showAppBar = showAppBar || !UIHelper::isStringNOE(title.value_or(QString()));
    frame.title = title;
    frame.backgroundColor = Qt::white;
    layout->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = platform::BlocProvider::lookup<StudyMaterialsBloc>(this);
    m_subscription = m_bloc->listen([this](const StudyMaterialsState& state) { apply(state); });
    // Draws the state the bloc already holds, without waiting for its next change.
    apply(m_bloc->state());
}

void Store::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void Store::refresh() { m_bloc->add(LoadStore{}); }

void Store::apply(const StudyMaterialsState& state) {
    if (requestOf(state)) return;  // a study-material list's answer
    // Reset only after the check above, so another list's answer leaves productCount() alone,
    // while loading, empty and error states all count 0.
    m_shown = 0;
    if (const auto* loaded = std::get_if<StoreLoaded>(&state)) {
        // The cell builder below captures this copy, so cells built later do not depend on the
        // state, which is only a reference here.
        const std::vector<StoreData> products = loaded->products;
        m_shown = static_cast<int>(products.size());
        auto* list = new LazyListView(
            [products](QWidget* parent, int at) -> QWidget* {
                auto* cell = new QWidget(parent);
                auto* box = new QVBoxLayout(cell);
                box->setContentsMargins(12, 6, 12, 6);
                box->addWidget(StoreCard::forFlavor(products[static_cast<std::size_t>(at)], cell));
                return cell;
            },
            m_shown);
        list->setObjectName(u"storeList"_qs);
        list->setReadingColumn(true);
        m_pane->show(list);
    } else if (std::holds_alternative<NoStore>(state)) {
        m_pane->show(new NoData(u"No Books"_qs, NoDataScreenType::store));
    } else if (const auto* error = std::get_if<StudyMaterialsError>(&state)) {
        m_pane->showError(error->message, [this] { refresh(); });
    } else {
        m_pane->showLoading();
    }
}

}  // namespace app
