/*
 * Keeps one view on screen that follows the states of a bloc. The constructor builds the frame,
 * subscribes, shows a loading view and sends the first request; answers come back through apply,
 * which picks a view and lets showContent swap it in. Retry on a failure goes through refresh
 * again.
 */
#include "app/screens/study_material/audio.h"

#include <QVBoxLayout>

#include "app/screens/study_material/audio_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Audio::Audio(QString title, QWidget* parent) : QWidget(parent), m_title(std::move(title)) {
    setObjectName(u"Audio"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .title = m_title}, this));
    m_bloc = platform::BlocProvider::lookup<AudioBloc>(this);
    m_subscription = m_bloc->listen([this](const AudioState& state) { apply(state); });
    // Comes before the request, so that an answer delivered during add replaces the loading view
    // and is not covered by it.
    showContent(new Loading);
    refresh();
}

void Audio::refresh() { m_bloc->add(LoadAudio{u"-1"_qs}); }

void Audio::apply(const AudioState& state) {
    if (const auto* loaded = std::get_if<AudioLoaded>(&state)) {
        // The row builder keeps its own copy, because it can run after this call, when the state
        // reference is no longer valid.
        const auto list = loaded->list;
        showContent(new CustomListBuilder(
            {.itemCount = static_cast<int>(list.size()), .itemBuilder = [list](QWidget* parent, int at) {
                 return new AudioCard(list[static_cast<std::size_t>(at)], parent);
             }}));
    } else if (std::holds_alternative<AudioNoData>(state)) {
        showContent(new NoData(u"No "_qs + m_title));
    } else if (std::holds_alternative<AudioLoading>(state)) {
        showContent(new Loading);
    } else if (const auto* error = std::get_if<AudioError>(&state)) {
        showContent(LoadFailureView::forMessage(error->message, [this] { refresh(); }));
    }
}

void Audio::showContent(QWidget* content) {
    // The old view may still be running the handler that led here, such as Retry, so its deletion
    // waits for the event loop.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
