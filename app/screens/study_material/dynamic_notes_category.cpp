/*
 * Shows the notes of one category out of a stream of states that also carries other categories'
 * answers. refresh sends request(), and apply compares that same value with the one in each state
 * to find its own answers. A matching state becomes a list, a failure with Retry, an empty notice
 * or a loading view, and showContent swaps it in for the previous one.
 */
#include "app/screens/study_material/dynamic_notes_category.h"

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "app/ui/load_failure_view.h"
#include "app/helpers/style_helper.h"
#include "app/screens/study_material/notes_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

DynamicNotesCategory::DynamicNotesCategory(QString category, bool heading, QWidget* parent)
    : QWidget(parent), m_category(std::move(category)), m_heading(heading) {
    setObjectName(u"DynamicNotesCategory"_qs);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_bloc = platform::BlocProvider::lookup<DynamicNotesBloc>(this);
    m_subscription = m_bloc->listen([this](const DynamicNotesState& state) { apply(state); });
    showContent(new Loading);
    refresh();
}

void DynamicNotesCategory::refresh() { m_bloc->add(request()); }

void DynamicNotesCategory::apply(const DynamicNotesState& state) {
    // Has to come first, because the last branch shows the loading view for whatever remains.
    // Without this test, a state meant for "Physics" would wipe the cards of a "Maths" page.
    if (notesRequestOf(state) != request()) return;  // the categories', or another tab's
    if (const auto* loaded = std::get_if<DynamicNotesLoaded>(&state)) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        if (m_heading) {
            auto* name = new QLabel(m_category, page);
            name->setObjectName(u"dynamicNotesHeading"_qs);
            name->setStyleSheet(StyleHelper::mainHeadingStyle().css() + u" padding: 10px;"_qs);
            column->addWidget(name);
        }
        // One read-only copy shared by the row builder and the recycler, which both hold on to it
        // after this call, when the state may be gone.
        const auto notes = std::make_shared<const std::vector<DynamicNotesDataModel>>(loaded->notes);
        // The explicit return type makes this a reference into the shared vector; with a deduced
        // one each lookup would copy the note. The position is not checked, so it must lie below
        // the item count.
        const auto at = [notes](int position) -> const DynamicNotesDataModel& {
            return (*notes)[static_cast<std::size_t>(position)];
        };
        auto* list = new CustomListBuilder({.itemCount = static_cast<int>(notes->size()),
                                            .itemBuilder = [at](QWidget* parent, int position) {
                                                return new NotesCard(NotesCard::Item::from(at(position)),
                                                                     std::nullopt, parent);
                                            }});
        // Uses the same lookup as the builder, so a given position means the same note to both.
        list->setRowRecycler(NotesCard::recycler(at));
        list->setReadingColumn(true);
        column->addWidget(list);
        showContent(page);
    } else if (const auto* error = std::get_if<DynamicNotesError>(&state)) {
        auto* failure = LoadFailureView::forMessage(error->message, [this] { refresh(); });
        failure->setObjectName(u"dynamicNotesError"_qs);
        showContent(failure);
    } else if (std::holds_alternative<NoDynamicNotes>(state)) {
        showContent(new NoData(u"No Data"_qs));
    } else {
        // Whatever is left for this request counts as still in progress, so a refresh can replace
        // the cards with the loading view until the answer arrives.
        showContent(new Loading);
    }
}

void DynamicNotesCategory::showContent(QWidget* content) {
    // Retry in the old view can lead here while its handler is still running, so the view must
    // outlive this call.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
