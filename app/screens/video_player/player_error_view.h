#pragma once

#include <QString>

class QWidget;

namespace app {

// The players' view of a playing error: the error's text, centred, in white over the picture.
class PlayerErrorView {
public:
    PlayerErrorView() = delete;
    static QWidget* build(QWidget* parent, const QString& error);
};

}  // namespace app
