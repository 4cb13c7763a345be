#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

#include "platform/embedder/browser_view.h"

namespace app {

class Loading;

// A fragment with formulas in a web view of its own: the fragment wrapped in a page that renders
// its mathematics with the formula renderer shipped with the app and reports its height, shown in
// a box that grows to that height. The page may load nothing from outside but pictures, runs no
// script but the renderer's and its own, and cannot navigate. A question page puts all its
// fragments in one such view (optionRowHtml, pictureHtml): one engine page instead of one per
// fragment, with taps on its option rows coming back as optionTapped. The question page keeps the
// view from question to question (setHtml): the page with the renderer and its fonts stays loaded
// and only its content is replaced.
class TestHtmlLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFallbackMs = 3000;
    static constexpr double kFallbackHeight = 100;
    static constexpr int kAnimationMs = 300;
    static constexpr const char* kChannel = "ResizeChannel";
    static constexpr const char* kOptionChannel = "OptionChannel";
    static constexpr const char* kHost = "question";

    TestHtmlLoader(QString html, QString backgroundColor, QWidget* parent = nullptr);
    ~TestHtmlLoader() override;

    // The folder that holds the renderer's files (katex.min.css, katex.min.js,
    // contrib/auto-render.js, fonts/); set from the settings before the first view opens.
    static void setRendererDirectory(const QString& directory);
    static QString rendererDirectory();
    // The page around `html`: the renderer's files from the app's scheme, the policy that allows
    // scripts only from there and the page's own one (by `nonce`), and the reporting script.
    static QString wrapHtml(const QString& html, const QString& backgroundColor, const QString& nonce);
    // Views made since the process started.
    static int viewsCreated();
    // An option row of a question page: `label` as text, `html` as the fragment, a picture of
    // `imageUrl` when it is an HTTPS address; a tap on it is reported with `index`.
    static QString optionRowHtml(int index, const QString& label, const QString& html, bool selected,
                                 const QString& imageUrl = {});
    // A picture of the question page, fitted to the width; nothing unless `url` is an HTTPS address.
    static QString pictureHtml(const QString& url);

    // Shows `html` in place of the page's content, by script in the page already loaded (or once
    // it is in): no new view, no new page load. The height is reported again for it. A view made
    // with empty content loads its page, renderer and all, ahead of the content it will show: it
    // stays closed, waiting for nothing.
    void setHtml(QString html);

    // Off: taps and scrolling pass through the view to what lies under it.
    void setInteractive(bool interactive);
    // On: the view takes the whole box its layout gives it and the page scrolls inside it (a
    // page of a whole list); the reported height only ends the wait. Off (the default): the box
    // takes the page's height.
    void setScrolling(bool scrolling);
    bool isScrolling() const { return m_scrolling; }

    // A message on the channel: "<content number>:<height>", the height as decimal text; a
    // height of content replaced since is ignored.
    void onChannelMessage(const QString& message);
    // A message on the option channel: the index of the option row tapped.
    void onOptionMessage(const QString& message);
    // Draws option row `index` selected or not (kept for a page still loading).
    void setOptionSelected(int index, bool selected);

    const QString& html() const { return m_html; }
    bool isLoaded() const { return m_loaded; }
    // The page is in: content set now goes in by script.
    bool isPageReady() const { return m_pageReady; }
    double shownHeight() const { return m_height; }
    std::optional<double> cachedHeight() const { return m_cachedHeight; }
    bool showsIndicator() const;
    platform::BrowserView* view() const { return m_view; }
    QUrl pageUrl() const { return m_page; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void heightChanged(double height);
    void optionTapped(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void beginContent();
    void showContentByScript();
    void openAt(double height);
    void applyBoxHeight(int height);
    void applyInteractive();
    void applySelection(int index);

    QString m_html;
    QString m_background;
    double m_height = 60;
    bool m_loaded = false;
    std::optional<double> m_cachedHeight;
    QTimer* m_fallback = nullptr;
    QVariantAnimation m_animation;
    int m_boxHeight = 0;
    QPointer<platform::BrowserView> m_view;
    Loading* m_indicator = nullptr;
    QUrl m_page;
    bool m_interactive = true;
    bool m_scrolling = false;
    QHash<int, bool> m_selected;  // option rows changed since the content was shown
    int m_content = 0;            // content shown by script since the page was built
    bool m_pageReady = false;     // the page is in: its content can be replaced by script
};

}  // namespace app
