/*
 * Lays out a check mark and a wrapping label in one row, with linkedForm choosing margins, mark
 * size, corner radius and text colour.
 */
#include "app/screens/course_list/feature_widget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

FeatureWidget::FeatureWidget(const QString& text, bool linkedForm, QWidget* parent)
    : QWidget(parent), m_text(text) {
    setObjectName(u"FeatureWidget"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, linkedForm ? 0 : 5, 0, linkedForm ? 0 : 5);
    row->setSpacing(10);
    const int side = linkedForm ? 15 : 16;
    auto* mark = new QLabel(QString::fromUtf8("\u2713"));
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(side, side);
    // The radius gives the mark its shape: in the linked form 15 / 2 is 7, which makes the 15
    // pixel square round, while 3 only softens the corners of the 16 pixel one.
    mark->setStyleSheet(
        u"background: #2E7D32; color: white; font-size: 10px; font-weight: bold; "
        "border-radius: %1px;"_qs.arg(linkedForm ? side / 2 : 3));
    // Top alignment keeps the mark beside the first line when the text wraps to a second.
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Two lines at most, never cut short: the label grows to its text up to that height.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    if (!linkedForm) label->setStyleSheet(u"color: grey;"_qs);
    row->addWidget(label, 1);
}

}  // namespace app
