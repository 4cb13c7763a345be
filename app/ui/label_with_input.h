#pragma once

#include "app/ui/input_field.h"
#include "app/ui/label.h"

namespace app {

// A label above an input field, with 10 between them and 20 below. The label never shows an icon.
class LabelWithInput : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QIcon icon;
        QString label;
        std::optional<QColor> labelColor;
        bool hideLabel = false;
        InputField::Params input;
    };

    explicit LabelWithInput(Params params, QWidget* parent = nullptr);

    Label* label() const { return m_label; }
    InputField* field() const { return m_field; }

private:
    Label* m_label = nullptr;
    InputField* m_field = nullptr;
};

}  // namespace app
