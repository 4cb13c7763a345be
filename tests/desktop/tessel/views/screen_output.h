#pragma once

#include "desktop/tessel/views/screen_video_output.h"

#include <QList>
#include <QWidget>

namespace views_testing {

// The on-screen video outputs inside `root`, drawn with GL or painted.
inline QList<tessel::ScreenVideoOutput*> screenOutputs(QWidget* root) {
    QList<tessel::ScreenVideoOutput*> outputs;
    if (!root) return outputs;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (auto* output = dynamic_cast<tessel::ScreenVideoOutput*>(child)) outputs.append(output);
    return outputs;
}

// The first of them, none where there is none.
inline tessel::ScreenVideoOutput* screenOutput(QWidget* root) {
    const QList<tessel::ScreenVideoOutput*> outputs = screenOutputs(root);
    return outputs.isEmpty() ? nullptr : outputs.first();
}

}  // namespace views_testing
