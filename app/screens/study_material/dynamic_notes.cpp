/*
 * Loads the note categories and turns them into a page of DynamicNotesCategory widgets, which then
 * load their own notes through the same kind of bloc. Subscription and loading view come first,
 * then the request; apply handles the answer. showContent replaces the whole page, title included,
 * because the tabbed page and the scaffold each bring their own title.
 */
#include "app/screens/study_material/dynamic_notes.h"

#include <QVBoxLayout>

#include "app/ui/load_failure_view.h"
#include "app/screens/study_material/dynamic_notes_category.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

DynamicNotes::DynamicNotes(QString title, QWidget* parent) : QWidget(parent), m_title(std::move(title)) {
    setObjectName(u"DynamicNotes"_qs);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_bloc = platform::BlocProvider::lookup<DynamicNotesBloc>(this);
    m_subscription = m_bloc->listen([this](const DynamicNotesState& state) { apply(state); });
    showContent(new CustomScaffold({.body = new Loading, .title = m_title}));
    refresh();
}

void DynamicNotes::refresh() { m_bloc->add(LoadDynamicNotesCategories{}); }

void DynamicNotes::apply(const DynamicNotesState& state) {
    if (const auto* loaded = std::get_if<DynamicNotesCategoriesLoaded>(&state)) {
        // A single category needs no tab bar, so its page goes straight into a scaffold; the
        // return keeps the tabs below from being built as well.
        if (loaded->categories.size() == 1) {
            const QString only = QString::fromStdString(loaded->categories.front().category);
            showContent(
                new CustomScaffold({.body = new DynamicNotesCategory(only, false), .title = m_title}));
            return;
        }
        TabLayout::Params params;
        // Each page sends its request in its constructor, so three categories mean three note
        // requests at once. A refresh that succeeds builds new pages and so asks for the notes
        // again.
        for (const auto& category : loaded->categories) {
            const QString name = QString::fromStdString(category.category);
            params.tabs.emplace_back(name, new DynamicNotesCategory(name, false));
        }
        params.title = m_title;
        params.showHeader = true;
        showContent(new TabLayout(std::move(params)));
    } else if (std::holds_alternative<NoDynamicNotesCategories>(state)) {
        showContent(new NoData(u"No "_qs + m_title));
    } else if (const auto* error = std::get_if<DynamicNotesError>(&state); error && !error->request) {
        // A failed load is no empty list: what happened, and a Retry.
        showContent(LoadFailureView::forMessage(error->message, [this] { refresh(); }));
    }
}

void DynamicNotes::showContent(QWidget* content) {
    // Deferred, because Retry inside the old view may be what led here.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
