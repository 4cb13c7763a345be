#pragma once

#include <QSet>
#include <QTextBrowser>
#include <QUrl>

namespace app {

// A fragment of question HTML in Qt's rich text, as tall as its text at the width it is given (it
// never scrolls by itself). Pictures come through the app's network image cache or inline as
// data: addresses, and nothing else the fragment names is read; a tapped link is opened outside
// only when it is a web address.
class QuestionHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit QuestionHtmlView(QWidget* parent = nullptr);

    // Sets the fragment again (after its fonts were loaded, the same text lays out anew).
    void setFragment(const QString& html);
    static bool isOpenableLink(const QUrl& url);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QString m_html;
    QSet<QUrl> m_requested;
};

}  // namespace app
