#pragma once

#include <QOpenGLWidget>
#include <QTimer>
#include <memory>

namespace tessel {

class MetalRender;
class PictureInPictureContentSource;
class PixelBufferProtocol;

// A second view of a video output: draws the picture the output showed last, fitted, in a GL
// context of its own. It looks for a new picture at the screen's refresh rate while it is shown.
class PictureInPictureView final : public QOpenGLWidget {
public:
    explicit PictureInPictureView(QWidget* parent = nullptr);
    ~PictureInPictureView() override;

    void setContentSource(std::shared_ptr<PictureInPictureContentSource> source);
    // The picture drawn last, none before the first.
    const std::shared_ptr<PixelBufferProtocol>& shownPicture() const { return m_shown; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    std::shared_ptr<PictureInPictureContentSource> m_source;
    std::shared_ptr<PixelBufferProtocol> m_shown;
    std::unique_ptr<MetalRender> m_render;
    QTimer m_timer;
};

}  // namespace tessel
