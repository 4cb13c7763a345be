#pragma once

#include <QWidget>

class QVBoxLayout;

namespace app {

// The question paper (or solution) PDF of an OMR screen: a local copy of the document shown in
// the platform's PDF view, the failure's text in its place when the copy cannot be made.
class OmrPaperView : public QWidget {
    Q_OBJECT
public:
    explicit OmrPaperView(QString link, QWidget* parent = nullptr);

    // The PDF view once the document is shown, else null.
    QWidget* pdfView() const { return m_pdf; }
    // The failure's text once it is shown, else empty.
    QString failureText() const { return m_failure; }

private:
    void load();
    void showPart(QWidget* part);

    QString m_link;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_part = nullptr;
    QWidget* m_pdf = nullptr;
    QString m_failure;
};

}  // namespace app
