#pragma once

#include <QPointer>
#include <QWidget>

#include "app/screens/routes/player_routes.h"

namespace app {

// The "Select Player" sheet of a streaming-site class: "Player 1" and "Player 2" open the
// streaming-site player, "Player 3" (only with a usable pair of download links) the recorded player.
class SelectPlayerSheet : public QWidget {
    Q_OBJECT

public:
    using Params = SelectPlayerSheetRoute;

    SelectPlayerSheet(Params params, QPointer<QWidget> context, QWidget* parent = nullptr);

private:
    void openSite();
    void openRecorded();

    Params m_params;
    QPointer<QWidget> m_context;
};

}  // namespace app
