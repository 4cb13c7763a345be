#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/study_material/dynamic_notes_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// One dynamic-notes category's notes as notes cards, under the category's name when `heading` is
// set. Asks for them when made and draws only the answers for its own category.
class DynamicNotesCategory : public QWidget {
    Q_OBJECT

public:
    DynamicNotesCategory(QString category, bool heading, QWidget* parent = nullptr);

    LoadDynamicNotes request() const { return {u"-1"_qs, m_category}; }
    QWidget* content() const { return m_content; }
    void refresh();

private:
    void apply(const DynamicNotesState& state);
    void showContent(QWidget* content);

    QString m_category;
    bool m_heading;
    std::shared_ptr<DynamicNotesBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
