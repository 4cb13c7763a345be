/*
 * Lays out the upload part of the answer form and reports a press of its button through the
 * callback it was given. It doesn't pick a file itself: the owner does that and passes the name
 * back with setFileName().
 */
#include "app/screens/subjective/pdf_response_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

PDFResponseView::PDFResponseView(QString fileName, std::function<void()> onSelectFile, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"PDFResponseView"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(u"Upload Answer Sheet"_qs, this);
    heading->setStyleSheet(u"font-weight: 600;"_qs);
    column->addWidget(heading);
    auto* format = new QLabel(u"* Suggested file format : pdf"_qs, this);
    format->setStyleSheet(u"color: #D32F2F; font-size: 12px;"_qs);
    column->addWidget(format);
    m_select = new QPushButton(u"Select File"_qs, this);
    m_select->setObjectName(u"selectFile"_qs);
    // The connection keeps its own copy of the callback and ends with this view. An empty callback
    // makes the press do nothing.
    connect(m_select, &QPushButton::clicked, this, [onSelectFile] {
        if (onSelectFile) onSelectFile();
    });
    column->addWidget(m_select, 0, Qt::AlignLeft);
    m_name = new QLabel(this);
    m_name->setObjectName(u"fileName"_qs);
    column->addWidget(m_name);
    // Comes last because it needs the label made just above.
    setFileName(fileName);
}

// The label is the only place the name is kept.
QString PDFResponseView::fileName() const { return m_name->text(); }

void PDFResponseView::setFileName(const QString& name) {
    m_name->setText(name);
    m_name->setVisible(!name.isEmpty());
}

}  // namespace app
