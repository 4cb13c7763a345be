/*
 * Stacks an optional label and an input field with fixed gaps; when the label is hidden, its gap
 * goes too and label() returns null.
 */
#include "app/ui/label_with_input.h"

#include <QVBoxLayout>

namespace app {

LabelWithInput::LabelWithInput(Params params, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!params.hideLabel) {
        m_label = new Label({params.icon, params.label, params.labelColor, false}, this);
        column->addWidget(m_label);
        column->addSpacing(10);
    }
    // Overrides whatever the caller set, so text typed here keeps its case.
    params.input.capitalizeCharacters = false;
    m_field = new InputField(std::move(params.input), this);
    column->addWidget(m_field);
    column->addSpacing(20);
}

}  // namespace app
