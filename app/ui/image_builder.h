#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace app {

enum class BoxFit { cover, fill, contain };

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

    bool showsPlaceholder() const { return m_picture.isNull(); }
    bool isLoading() const { return m_loading; }
    bool keepsAspectRatio() const;
    double radius() const { return m_params.radius; }
    const QPixmap& picture() const { return m_picture; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void showOverlay(QWidget* overlay, bool on);
    QSize displaySize() const;

    Params m_params;
    QPixmap m_picture;
    QPixmap m_logo;
    // The picture (or the logo) as painted at the widget's size, and the key of what it was made from.
    QPixmap m_drawn;
    qint64 m_drawnFrom = 0;
    bool m_loading = false;
    int m_generation = 0;
};

}  // namespace app
