#pragma once

#include "app/screens/embedded_player/live_page_player.h"

namespace app {

// A time-shifted live class on the outside embedding page, which gets the stream link in its
// query. A window wider than high switches to the full-screen layout (and, except on a tablet,
// keeps it).
class NewLivePlayer : public LivePagePlayer {
    Q_OBJECT

public:
    explicit NewLivePlayer(LiveVideoPlayerModel model, QWidget* parent = nullptr);

    // The embedding page's address for a stream link.
    static QString embedAddress(const QString& base, const QString& link);
    // A URI component: UTF-8, every byte but letters, digits and - _ . ! ~ * ' ( ) as %XX.
    static QString encodeUriComponent(const QString& text);

protected:
    QString pageAddress() const override;
    double aspectRatio() const override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace app
