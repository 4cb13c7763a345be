#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/kept_picture.h"

namespace app {

enum class BoxFit { cover, fill, contain };

// What an image builder shows, without a widget of its own: the picture at a network address
// (none for an empty address, in review mode, while the first one loads and on failure), and its
// drawing, scaled and clipped to rounded corners once per size, with the app logo in place of a
// missing picture. A row that paints its parts itself draws its picture through one.
class RoundedPicture {
public:
    // `displaySize`: the size the memory cache keeps the picture at (a side of 0: not given).
    // `changed` runs each time what is shown changes; `context` ends the loads with it.
    RoundedPicture(QSize displaySize, QObject* context, std::function<void()> changed);

    // A new address; the current picture stays until the new one is there.
    void setPhoto(const std::optional<QString>& photo);
    // A new address whose picture replaces the current one at once.
    void showNewPhoto(const std::optional<QString>& photo);

    bool isLoading() const { return m_kept.isLoading(); }
    bool failed() const { return m_failed; }
    const QPixmap& picture() const { return m_kept.picture(); }
    // Draws the picture (the logo without one) into `box`.
    void paint(QPainter& painter, const QRect& box, qreal ratio, BoxFit fit, BoxFit placeholderFit,
               double radius);

private:
    void load();

    QSize m_displaySize;
    QObject* m_context;
    std::function<void()> m_changed;
    std::optional<QString> m_photo;
    KeptPicture m_kept;
    QPixmap m_logo;
    bool m_failed = false;
    int m_generation = 0;
};

// A picture from a network address with the app-logo placeholder, clipped to rounded corners.
// The placeholder shows for an empty address, in review mode, while loading and on any failure;
// the previous picture stays while a new address loads.
class ImageBuilder : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::optional<QString> photo;
        std::optional<double> height;
        std::optional<double> width;
        std::optional<double> aspectRatio;  // width / height, used when a size is missing
        BoxFit fit = BoxFit::cover;
        BoxFit placeholderFit = BoxFit::contain;
        double radius = 7;
        QWidget* placeholder = nullptr;
        QWidget* loadingView = nullptr;
    };

    explicit ImageBuilder(Params params, QWidget* parent = nullptr);

    // A new address; the current picture stays until the new one is there.
    void setPhoto(const std::optional<QString>& photo);
    // A new address whose picture replaces the current one at once: the placeholder shows until
    // it is there (a widget that moves on to another record).
    void showNewPhoto(const std::optional<QString>& photo);

    bool showsPlaceholder() const { return m_source.picture().isNull(); }
    bool isLoading() const { return m_source.isLoading(); }
    bool keepsAspectRatio() const;
    double radius() const { return m_params.radius; }
    const QPixmap& picture() const { return m_source.picture(); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showOverlays();
    void showOverlay(QWidget* overlay, bool on);
    QSize displaySize() const;

    Params m_params;
    RoundedPicture m_source;
};

}  // namespace app
