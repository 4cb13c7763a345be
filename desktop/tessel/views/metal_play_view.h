#pragma once

#include "desktop/tessel/views/screen_video_output.h"

#include <QOpenGLWidget>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

namespace tessel {

class MetalRender;

// The on-screen video output drawn with OpenGL (3.3 core) rather than Metal, under the name
// "MetalPlayView". A new picture is uploaded and drawn into the widget's framebuffer ahead of its
// deadline; its presentation asks for the window's composition, and the buffer swap that puts it
// on the screen reports it.
class MetalPlayView final : public QOpenGLWidget, public ScreenVideoOutput {
public:
    explicit MetalPlayView(std::shared_ptr<TSOptions> options, QWidget* parent = nullptr);
    ~MetalPlayView() override;

    QWidget* view() override { return this; }
    QImage grabPicture() override { return grabFramebuffer(); }

protected:
    void drawAhead() override;
    void showChosen() override { update(); }
    void present() override { update(); }

    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Draws the picture into the bound framebuffer unless it holds it already, as placed now.
    void drawPicture();
    void releaseRender();
    QSizeF screenSize() const;

    std::unique_ptr<MetalRender> m_render;
    // What the framebuffer holds (kept with the framebuffer: a resize or a new context loses it).
    struct Drawn {
        std::shared_ptr<PixelBufferProtocol> picture;
        QRect target;
        QSize drawable;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    std::optional<Drawn> m_drawn;
    QPointF m_lastDrag;
};

}  // namespace tessel
