/*
 * Ties a labelled line edit to the form's value objects in one of two modes. In free text the edit
 * and the input mirror each other through signals. In searchable mode typing only filters the
 * list, and choose() writes the input and selection; finishing the edit runs refresh(), which
 * discards text that was not chosen. The event filter opens the list on focus and moves its
 * current row. Without a label neither edit nor list is built, so m_field and m_list stay null and
 * code using them has to allow for that.
 */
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
    : QWidget(parent), m_params(std::move(params)) {
    Q_ASSERT(m_params.input);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_params.label) {
        hide();
        return;
    }
    const QString label = *m_params.label;
    LabelWithInput::Params row;
    row.label = label;
    row.labelColor = QColor(Qt::black);
    row.input.hintText = u"Enter "_qs + label;
    row.input.keyboardType = m_params.searchable ? KeyboardType::name : KeyboardType::text;
    row.input.text = m_params.searchable ? QString() : m_params.input->value();
    m_field = new LabelWithInput(std::move(row), this);
    column->addWidget(m_field);
    QLineEdit* typed = textInput();

    if (!m_params.searchable) {
        connect(typed, &QLineEdit::textChanged, m_params.input, &TextValue::setValue);
        connect(m_params.input, &TextValue::valueChanged, typed, [typed](const QString& value) {
            // The comparison ends the echo between the two and keeps the cursor in place while
            // typing.
            if (typed->text() != value) typed->setText(value);
        });
        return;
    }

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("options"));
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { background: white; color: black; border: none; }"
                       "QListWidget::item { padding: 16px; }"));
    m_list->setContentsMargins(0, 0, 30, 0);
    column->addWidget(m_list);
    // textEdited fires for the user's typing but not for setText(), so the text that choose() sets
    // does not start a new search.
    connect(typed, &QLineEdit::textEdited, this, [this] { showOffers(); });
    // The line edit emits returnPressed before editingFinished, so the choice is already in the
    // input when refresh() compares the text with it.
    connect(typed, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = m_list->currentItem()) choose(item->text());
    });
    connect(typed, &QLineEdit::editingFinished, this, [this] { refresh(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(item->text()); });
    typed->installEventFilter(this);
    loadOptions();
}

QLineEdit* AdditionalRegistrationFieldWidget::textInput() const {
    return m_field ? m_field->field()->lineEdit() : nullptr;
}

QStringList AdditionalRegistrationFieldWidget::optionsInUse() const {
    if (m_loaded) return *m_loaded;
    return m_params.options.value_or(QStringList());
}

QStringList AdditionalRegistrationFieldWidget::offeredOptions(const QString& typed) const {
    // An empty text is contained in every option and so offers them all; " Del" finds "New Delhi".
    const QString piece = typed.trimmed().toLower();
    QStringList offered;
    for (const QString& option : optionsInUse()) {
        if (option.trimmed().toLower().contains(piece)) offered << option;
    }
    return offered;
}

void AdditionalRegistrationFieldWidget::setParentValue(const std::optional<QString>& value) {
    // An unchanged value must not reload, as the refresh could clear text being typed.
    if (value == m_params.parentValue) return;
    m_params.parentValue = value;
    if (m_params.searchable && m_field) loadOptions();
}

void AdditionalRegistrationFieldWidget::loadOptions() {
    // No source of options per parent value exists in this app: the given options stay in use.
    ++m_loads;
    m_loaded.reset();
    m_loading = false;
    refresh();
}

void AdditionalRegistrationFieldWidget::refresh() {
    QLineEdit* typed = textInput();
    if (!typed || !m_list) return;
    // The label can be dereferenced here: a list exists only when there is one.
    typed->setPlaceholderText(m_loading ? u"Loading..."_qs : u"Enter "_qs + *m_params.label);
    typed->setReadOnly(m_loading);
    // A text that was not chosen from the list does not stay.
    if (!optionsInUse().isEmpty() && typed->text() != m_params.input->value()) typed->clear();
    showOffers();
}

void AdditionalRegistrationFieldWidget::showOffers() {
    m_list->clear();
    m_list->addItems(offeredOptions(textInput()->text()));
    // The first match becomes current, so Return takes it without any arrow key.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    m_list->setVisible(m_list->count() > 0 && textInput()->hasFocus());
}

void AdditionalRegistrationFieldWidget::choose(const QString& option) {
    // A field without a label has no input of its own; code may still choose for it.
    if (QLineEdit* typed = textInput()) typed->setText(option);
    // The input is written before the selection, so code reacting to the selection finds the input
    // up to date.
    m_params.input->setValue(option);
    if (m_params.selection) m_params.selection->setValue(option);
    if (m_list) m_list->hide();
}

bool AdditionalRegistrationFieldWidget::eventFilter(QObject* watched, QEvent* event) {
    if (m_list && watched == textInput()) {
        if (event->type() == QEvent::FocusIn) {
            showOffers();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_list->count() > 0) {
                const int step = key == Qt::Key_Down ? 1 : -1;
                // The row does not wrap: with three rows, Down on row 2 gives 3, which is clamped
                // back to 2.
                const int row = std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1);
                m_list->setCurrentRow(row);
                // Scrolled into the middle once the list has its new layout.
                QTimer::singleShot(0, m_list, [this, row] {
                    // The list may have been refilled since the key press, so the row is looked up
                    // again.
                    if (QListWidgetItem* item = m_list->item(row))
                        m_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
                });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
