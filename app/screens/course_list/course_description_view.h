#pragma once

#include <QTextBrowser>

namespace app {

// A course description as the server writes it, in HTML: Qt's rich-text subset (no scripts, no
// styles beyond it), pictures only over http or https through the app's image cache, nothing read
// from files. A tapped link opens outside the app only when `opensLinks` and only for http and
// https; other schemes are ignored.
class CourseDescriptionView : public QTextBrowser {
    Q_OBJECT

public:
    explicit CourseDescriptionView(const QString& html, bool opensLinks, QWidget* parent = nullptr);

    // Whether a link of the description may be opened.
    static bool isOpenable(const QUrl& url);

    QSize sizeHint() const override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void fitHeight();
};

}  // namespace app
