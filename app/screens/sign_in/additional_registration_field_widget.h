#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLineEdit;
class QListWidget;

namespace app {

class LabelWithInput;
class TextValue;

// One optional extra input of the registration forms: free text, or a searchable choice from a
// list of options. It reports only through the form's `input` (what the form sends) and, for a
// choice, the form's `selection`, which the next field of a chain takes as its parent value.
// Without a label the field is hidden and takes no space; the form can still read its input.
class AdditionalRegistrationFieldWidget : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::optional<QString> label;
        bool searchable = false;
        TextValue* input = nullptr;  // required; the form's
        std::optional<QStringList> options;
        TextValue* selection = nullptr;  // the form's, or none
        std::optional<QString> parentValue;
    };

    explicit AdditionalRegistrationFieldWidget(Params params, QWidget* parent = nullptr);

    // The field of the chain before this one chose `value`: the options load again.
    void setParentValue(const std::optional<QString>& value);

    // The loaded options when there are some, else the given ones, else none.
    QStringList optionsInUse() const;
    // The options in use whose text contains `typed`, both lower-cased and trimmed, in order.
    QStringList offeredOptions(const QString& typed) const;

    QLineEdit* textInput() const;  // the free text or the choice's own typed text
    QListWidget* optionList() const { return m_list; }
    bool isLoading() const { return m_loading; }
    int loadCount() const { return m_loads; }

    // Writes `option` into the form's input and selection.
    void choose(const QString& option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadOptions();
    void refresh();
    void showOffers();

    Params m_params;
    LabelWithInput* m_field = nullptr;
    QListWidget* m_list = nullptr;
    std::optional<QStringList> m_loaded;
    bool m_loading = false;
    int m_loads = 0;
};

}  // namespace app
