#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace app {

class ValueNotifier;

// Picks the viewer of a PDF: on this platform always the web viewer page, shown once a local
// copy of the document has been made (the app's failure view with a Retry when that fails).
class PdfViewerSelector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFetchDelayMs = 250;

    PdfViewerSelector(QString link, QString saveFlag, ValueNotifier* loading, QString phone,
                      QWidget* parent = nullptr);

private:
    void show(QWidget* view);
    void fetch();

    QString m_link;
    QString m_saveFlag;
    QPointer<ValueNotifier> m_loading;
    QString m_phone;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_view = nullptr;
};

}  // namespace app
