#pragma once

#include <QPointer>
#include <QWidget>

#include "app/screens/profile/own_route.h"
#include "app/ui/upload_media_pop_up.h"

namespace app {

// Photo doubts: a picture of the question from the camera or the gallery goes to the answer
// service, and the matched questions open.
class InstantDoubts : public QWidget {
    Q_OBJECT

public:
    explicit InstantDoubts(QString title, QWidget* parent = nullptr);

    void choose(ImageSource source);

private:
    static QCoro::Task<> run(QPointer<InstantDoubts> self, ImageSource source);

    bool m_busy = false;
    OwnRoute m_loader;
};

}  // namespace app
