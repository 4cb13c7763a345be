#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace app {

// The answer sheet's part of the answer form: what to upload, "Select File" and the picked name.
class PDFResponseView : public QWidget {
    Q_OBJECT

public:
    PDFResponseView(QString fileName, std::function<void()> onSelectFile, QWidget* parent = nullptr);

    QPushButton* selectButton() const { return m_select; }
    QString fileName() const;
    void setFileName(const QString& name);

private:
    QPushButton* m_select = nullptr;
    QLabel* m_name = nullptr;
};

}  // namespace app
