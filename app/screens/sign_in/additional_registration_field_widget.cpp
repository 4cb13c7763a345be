#include "app/screens/sign_in/additional_registration_field_widget.h"

#include "app/screens/sign_in/text_value.h"
#include "app/ui/label_with_input.h"

#include <QKeyEvent>
#include <algorithm>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

AdditionalRegistrationFieldWidget::AdditionalRegistrationFieldWidget(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    Q_ASSERT(params_.input);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!params_.label) {
        hide();
        return;
    }
    const QString label = *params_.label;
    LabelWithInput::Params row;
    row.label = label;
    row.labelColor = QColor(Qt::black);
    row.input.hintText = u"Enter "_qs + label;
    row.input.keyboardType = params_.searchable ? KeyboardType::name : KeyboardType::text;
    row.input.text = params_.searchable ? QString() : params_.input->value();
    field_ = new LabelWithInput(std::move(row), this);
    column->addWidget(field_);
    QLineEdit* typed = textInput();

    if (!params_.searchable) {
        connect(typed, &QLineEdit::textChanged, params_.input, &TextValue::setValue);
        connect(params_.input, &TextValue::valueChanged, typed, [typed](const QString& value) {
            if (typed->text() != value) typed->setText(value);
        });
        return;
    }

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("options"));
    list_->setStyleSheet(QStringLiteral("QListWidget { background: white; color: black; border: none; }"
                                        "QListWidget::item { padding: 16px; }"));
    list_->setContentsMargins(0, 0, 30, 0);
    column->addWidget(list_);
    connect(typed, &QLineEdit::textEdited, this, [this] { showOffers(); });
    connect(typed, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = list_->currentItem()) choose(item->text());
    });
    connect(typed, &QLineEdit::editingFinished, this, [this] { refresh(); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item->text()); });
    typed->installEventFilter(this);
    loadOptions();
}

QLineEdit* AdditionalRegistrationFieldWidget::textInput() const {
    return field_ ? field_->field()->lineEdit() : nullptr;
}

QStringList AdditionalRegistrationFieldWidget::optionsInUse() const {
    if (loaded_) return *loaded_;
    return params_.options.value_or(QStringList());
}

QStringList AdditionalRegistrationFieldWidget::offeredOptions(const QString& typed) const {
    const QString piece = typed.trimmed().toLower();
    QStringList offered;
    for (const QString& option : optionsInUse()) {
        if (option.trimmed().toLower().contains(piece)) offered << option;
    }
    return offered;
}

void AdditionalRegistrationFieldWidget::setParentValue(const std::optional<QString>& value) {
    if (value == params_.parentValue) return;
    params_.parentValue = value;
    if (params_.searchable && field_) loadOptions();
}

void AdditionalRegistrationFieldWidget::loadOptions() {
    // No source of options per parent value exists in this app: the given options stay in use.
    ++loads_;
    loaded_.reset();
    loading_ = false;
    refresh();
}

void AdditionalRegistrationFieldWidget::refresh() {
    QLineEdit* typed = textInput();
    if (!typed || !list_) return;
    typed->setPlaceholderText(loading_ ? u"Loading..."_qs : u"Enter "_qs + *params_.label);
    typed->setReadOnly(loading_);
    // A text that was not chosen from the list does not stay.
    if (!optionsInUse().isEmpty() && typed->text() != params_.input->value()) typed->clear();
    showOffers();
}

void AdditionalRegistrationFieldWidget::showOffers() {
    list_->clear();
    list_->addItems(offeredOptions(textInput()->text()));
    if (list_->count() > 0) list_->setCurrentRow(0);
    list_->setVisible(list_->count() > 0 && textInput()->hasFocus());
}

void AdditionalRegistrationFieldWidget::choose(const QString& option) {
    textInput()->setText(option);
    params_.input->setValue(option);
    if (params_.selection) params_.selection->setValue(option);
    list_->hide();
}

bool AdditionalRegistrationFieldWidget::eventFilter(QObject* watched, QEvent* event) {
    if (list_ && watched == textInput()) {
        if (event->type() == QEvent::FocusIn) {
            showOffers();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Down || key == Qt::Key_Up) && list_->count() > 0) {
                const int step = key == Qt::Key_Down ? 1 : -1;
                const int row = std::clamp(list_->currentRow() + step, 0, list_->count() - 1);
                list_->setCurrentRow(row);
                // Scrolled into the middle once the list has its new layout.
                QTimer::singleShot(0, list_, [this, row] {
                    if (QListWidgetItem* item = list_->item(row)) list_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
                });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
