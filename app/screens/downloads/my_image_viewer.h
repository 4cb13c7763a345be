#pragma once

#include <QString>
#include <QWidget>

namespace app {

class Loading;
class ZoomableImage;

// A picture item full-screen: the title in the app bar and the network picture centred,
// contained at first and zoomable up to four times the scale that covers the page, with the
// loading indicator over it until it is there.
class MyImageViewer : public QWidget {
    Q_OBJECT

public:
    static constexpr double kLargestTimesCover = 4.0;

    MyImageViewer(const QString& url, const QString& title, QWidget* parent = nullptr);

    ZoomableImage* image() const { return m_image; }
    bool showsLoading() const;

private:
    ZoomableImage* m_image = nullptr;
    Loading* m_loading = nullptr;
};

}  // namespace app
