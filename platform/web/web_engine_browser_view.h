#pragma once

#include "platform/embedder/browser_view.h"

class QWebEngineView;

namespace platform {

// The browser view on Qt WebEngine: one engine view filling the widget, whose page asks the
// policy before it navigates or grants a feature. Media plays without a user gesture, as the
// app's pages of lectures expect.
class WebEngineBrowserView : public BrowserView {
public:
    WebEngineBrowserView(Policy policy, QWidget* parent);

    void load(const QUrl& url, const QMap<QByteArray, QByteArray>& firstRequestHeaders) override;
    void runJavaScript(const QString& script) override;
    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> result) override;
    void setCookie(const QUrl& url, const QByteArray& name, const QByteArray& value, const QString& domain,
                   const QString& path) override;

private:
    QWebEngineView* m_view = nullptr;
};

}  // namespace platform
