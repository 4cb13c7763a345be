#include "app/screens/subjective/subjective_test_result_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/base/blank_text.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

SubjectiveTestResultWidget::SubjectiveTestResultWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SubjectiveTestResultWidget"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 8, 0, 8);
    m_bloc = platform::BlocProvider::lookup<SubjectiveTestAttemptBloc>(this);
    m_subscription = m_bloc->listen([this](const SubjectiveTestAttemptState& state) { apply(state); });
    apply(m_bloc->state());
}

QStringList SubjectiveTestResultWidget::lines() const {
    QStringList texts;
    for (const QLabel* label : findChildren<QLabel*>()) texts << label->text();
    return texts;
}

void SubjectiveTestResultWidget::addLine(const QString& text, const QString& style) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    if (!style.isEmpty()) label->setStyleSheet(style);
    m_column->addWidget(label);
}

void SubjectiveTestResultWidget::apply(const SubjectiveTestAttemptState& state) {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) {
        m_column->addWidget(new Loading(this));
        return;
    }
    if (const auto* error = std::get_if<SubjectiveTestAttemptError>(&state)) {
        addLine(error->error);
        return;
    }
    const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state);
    if (!loaded || !loaded->response.result) {
        addLine(QString::fromUtf8(kNotSubmitted));
        return;
    }
    const SubjectiveTestAttemptResult& result = *loaded->response.result;
    auto text = [](const std::optional<std::string>& value) {
        return QString::fromStdString(value.value_or(std::string()));
    };
    if (!result.marksObtained || isBlank(*result.marksObtained)) {
        addLine(QString::fromUtf8(kAwaited));
        return;
    }
    addLine(u"Marks Obtained: "_qs + text(result.marksObtained), u"font-size: 16px; font-weight: 600;"_qs);
    const std::optional<std::string>* names[] = {&result.section1Name, &result.section2Name,
                                                 &result.section3Name, &result.section4Name,
                                                 &result.section5Name};
    const std::optional<std::string>* marks[] = {&result.section1Marks, &result.section2Marks,
                                                 &result.section3Marks, &result.section4Marks,
                                                 &result.section5Marks};
    for (std::size_t i = 0; i < 5; ++i)
        if (names[i]->has_value() && !isBlank(**names[i]))
            addLine(text(*names[i]) + u": "_qs + text(*marks[i]));
    if (result.remark && !isBlank(*result.remark)) addLine(u"Remark: "_qs + text(result.remark));
    if (result.qna)
        for (const QnaResponse& answer : *result.qna) {
            addLine(QString::fromStdString(answer.question), u"font-weight: 600;"_qs);
            addLine(QString::fromStdString(answer.answer));
            if (!isBlank(answer.remarks)) addLine(u"Remarks: "_qs + QString::fromStdString(answer.remarks));
        }
    if (result.rank > 0) addLine(u"Rank: "_qs + QString::number(result.rank));
}

}  // namespace app
