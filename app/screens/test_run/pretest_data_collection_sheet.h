#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/models/test_paper/pretest_data.h"

class QComboBox;
class QLabel;

namespace app {

// The sheet that asks district, category and gender before a test of a listed series starts.
class PretestDataCollectionSheet : public QWidget {
public:
    explicit PretestDataCollectionSheet(QWidget* parent = nullptr);

    static const QStringList& districts();
    static const QStringList& categories();
    static const QStringList& genders();

    // "Continue": the answers when all three are chosen; otherwise the missing ones show their error.
    std::optional<PretestData> submit();

private:
    struct Field {
        QString label;
        QComboBox* box = nullptr;
        QLabel* error = nullptr;
    };
    void refreshErrors();

    std::array<Field, 3> m_fields;
    bool m_submitAttempted = false;
};

// Shows the sheet; the answers it was closed with, or none when the student dismissed it.
QCoro::Task<std::optional<PretestData>> showPretestDataCollectionSheet(QWidget* context);

}  // namespace app
