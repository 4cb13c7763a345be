#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/app_category/app_category_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app {

// The student picks one app category from the institute's list, searching it by name, and saves
// it. The student's stored category is preselected; a card is marked by its id.
class AppCategoriesScreen : public QWidget {
    Q_OBJECT

public:
    explicit AppCategoriesScreen(QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QPushButton* saveButton() const { return m_save; }
    // The cards shown now, in order.
    QList<QWidget*> cards() const;
    std::optional<AppCategoryData> selection() const { return m_selection; }

private:
    void apply(const AppCategoryState& state);
    void rebuildList();
    void save();

    std::shared_ptr<AppCategoryBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<AppCategoryData> m_all;
    std::vector<AppCategoryData> m_stored;
    std::optional<AppCategoryData> m_selection;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_failure = nullptr;  // the failure view while a load failed
    QWidget* m_noData = nullptr;
    QLineEdit* m_search = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace app
