#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

namespace app {

class QuestionHtmlView;
class TestHtmlLoader;

// Shows one fragment of question HTML: in Qt's rich text when that suffices, in a formula web
// view (TestHtmlLoader) when the fragment holds mathematics, names a ".dat" file or the caller
// asks for the web view.
class TestHtmlWidgetSelector : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString html;
        bool useWebView = false;
        bool isInteractive = false;  // the web view takes taps and scrolling
        std::optional<QFont> font;   // base style of the rich-text renderer
        std::optional<QColor> textColor;
        QString backgroundColor = u"transparent"_qs;  // callers set it; every web view is transparent
    };

    explicit TestHtmlWidgetSelector(Params params, QWidget* parent = nullptr);

    // Whether the fragment holds mathematics, by the markers question texts use.
    static bool containsMathTag(const QString& html);
    // Trimmed, less one trailing "." (the question page adds one to every option).
    static QString processHtml(const QString& html);
    static bool needsWebView(const QString& html, bool useWebView);

    bool usesWebView() const { return m_loader != nullptr; }
    TestHtmlLoader* loader() const { return m_loader; }
    QuestionHtmlView* renderer() const { return m_renderer; }

private:
    void showLoader();

    Params m_params;
    TestHtmlLoader* m_loader = nullptr;
    QuestionHtmlView* m_renderer = nullptr;
};

}  // namespace app
