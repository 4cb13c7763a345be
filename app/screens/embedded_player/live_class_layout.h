#pragma once

#include <QWidget>

class QBoxLayout;

namespace app {

// A live class's page under its app bar: the picture and the class's panel (the badge, the title
// and the chat). From a desktop width on, the picture takes the room it can and the panel stands
// beside it; on a narrower window the picture keeps its ratio at the full width, at most two
// thirds of the height, and the panel fills what is left below it.
class LiveClassLayout : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBesideFrom = 900;
    static constexpr int kPanelMinWidth = 340;
    static constexpr int kPanelMaxWidth = 420;
    static constexpr int kPictureMinHeight = 180;

    LiveClassLayout(QWidget* picture, double aspectRatio, QWidget* panel, QWidget* parent = nullptr);

    bool panelBeside() const { return m_beside; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* m_picture;
    QWidget* m_panel;
    double m_ratio;
    QBoxLayout* m_box = nullptr;
    bool m_beside = false;
};

}  // namespace app
