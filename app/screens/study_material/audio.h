#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/study_material/audio_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

// The recorded audio classes under the title, one card each. Asks for them whenever it is made,
// shown again or refreshed; a failure shows the offline view.
class Audio : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit Audio(QString title, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const AudioState& state);
    void showContent(QWidget* content);

    QString m_title;
    std::shared_ptr<AudioBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
