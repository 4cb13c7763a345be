#pragma once

#include "desktop/tessel/controls/image_view.h"
#include "desktop/tessel/controls/seek_view_protocol.h"
#include "desktop/tessel/controls/ui_label.h"

#include <QWidget>

namespace tessel {

// The badge shown while the user seeks by gesture: an arrow forward or backward and the target time
// on a dark rounded plate. It starts hidden; its owner shows, sizes and places it.
class SeekView : public QWidget, public SeekViewProtocol {
    Q_OBJECT
public:
    explicit SeekView(QWidget* parent = nullptr);

    ImageView* seekToViewImage() const { return m_seekToViewImage; }
    UILabel* seekToLabel() const { return m_seekToLabel; }

    // Shows `text` with the arrow pointing forward when `isAdd`, backward otherwise.
    void set(const QString& text, bool isAdd) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageView* m_seekToViewImage;
    UILabel* m_seekToLabel;
};

}  // namespace tessel
