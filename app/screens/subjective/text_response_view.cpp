/*
 * Builds a titled solution editor filled with the given text, its height set by a static helper
 * that other forms can call for the same look.
 */
#include "app/screens/subjective/text_response_view.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace app {

TextResponseView::TextResponseView(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TextResponseView"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(u"Solution"_qs, this);
    label->setStyleSheet(u"font-weight: 600;"_qs);
    column->addWidget(label);
    m_field = multiLineField(u"Type your solution here..."_qs, this);
    m_field->setObjectName(u"solution"_qs);
    m_field->setPlainText(text);
    column->addWidget(m_field);
}

QPlainTextEdit* TextResponseView::multiLineField(const QString& hint, QWidget* parent) {
    auto* field = new QPlainTextEdit(parent);
    field->setPlaceholderText(hint);
    // Heights follow the font. With 16 px lines and a 1 px frame, the extra is 2 * (1 + 4) = 10,
    // so the field spans 90 to 138 px. The 4 matches the padding in the style sheet below; change
    // them together.
    const int line = QFontMetrics(field->font()).lineSpacing();
    const int frame = 2 * (field->frameWidth() + 4);
    field->setMinimumHeight(5 * line + frame);
    field->setMaximumHeight(8 * line + frame);
    field->setStyleSheet(
        u"QPlainTextEdit { border: 1px solid #D0D5DD; border-radius: 8px; padding: 4px; }"_qs);
    return field;
}

}  // namespace app
