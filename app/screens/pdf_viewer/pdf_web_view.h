#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace app {

class MyWebView;
class ValueNotifier;

// The web PDF viewer page on the document: the loading notifier turns 1 once the page has
// loaded, the page's console lines go to the client-side logger, and its log-in requests are
// refused (as every web view here does).
class PdfWebView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kPagePath = "/pdfjs/web/viewer.html";
    static constexpr const char* kNotShown = "This document cannot be shown.";

    PdfWebView(const QString& link, ValueNotifier* loading, bool showAppBar, const QString& saveFlag,
               const QString& phone, QWidget* parent = nullptr);

    // The viewer page with the link, the save flag and the base64 phone number in its query;
    // empty unless the configured viewer is the app's own or at an https address (the phone
    // number goes to no other place).
    static QUrl generateUrl(const QString& link, const QString& saveFlag, const QString& phone);

    MyWebView* webView() const { return m_web; }
    // The app's own viewer drew the document's first page.
    bool documentShown() const { return m_documentShown; }

private:
    MyWebView* m_web = nullptr;
    QPointer<ValueNotifier> m_loading;
    bool m_documentShown = false;
};

}  // namespace app
