/*
 * Shows the note categories inside a scaffold, replacing the whole body each time the bloc's state
 * changes. The constructor listens to the bloc, draws the state it already holds and then asks for
 * a load. States go through apply, which builds one widget for the state and gives it to
 * showContent.
 */
#include "app/screens/study_material/notes2.h"

#include <QVBoxLayout>

#include "app/screens/study_material/notes2_tile.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Notes2::Notes2(QString title, bool showAppBar, QWidget* parent) : QWidget(parent) {
    setObjectName(u"Notes2"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .showAppBar = showAppBar, .title = title}, this));
    m_bloc = platform::BlocProvider::lookup<Notes2Bloc>(this);
    m_subscription = m_bloc->listen([this](const Notes2State& state) { apply(state); });
    // Fills the body from the present state, so that it is not blank until the load answers.
    apply(m_bloc->state());
    refresh();
}

void Notes2::refresh() { m_bloc->add(LoadNotes2CategoriesList{}); }

void Notes2::apply(const Notes2State& state) {
    if (const auto* loaded = std::get_if<Notes2CategoriesLoaded>(&state)) {
        // Copied because the row builder keeps the categories beyond this call, while `loaded`
        // points into the caller's state.
        const auto categories = loaded->categories;
        showContent(new CustomListBuilder({.itemCount = static_cast<int>(categories.size()),
                                           .itemBuilder = [categories](QWidget* parent, int at) {
                                               return new Notes2Tile(categories[static_cast<std::size_t>(at)],
                                                                     parent);
                                           }}));
    } else if (const auto* none = std::get_if<Notes2CategoriesNoData>(&state)) {
        showContent(new NoData(none->text));
    } else if (const auto* error = std::get_if<Notes2CategoriesError>(&state)) {
        showContent(LoadFailureView::forMessage(error->message, [this] { refresh(); }));
    } else {
        showContent(new Loading);
    }
}

void Notes2::showContent(QWidget* content) {
    // Deletion waits for the event loop, so a callback of the old content, such as the failure
    // view's, can lead here without destroying the widget it runs in.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
