#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/base/timer_seam.h"
#include "app/blocs/test_maker/test_maker_blocs.h"
#include "platform/bloc/subscription.h"

namespace app {

class Debouncer;
class StatePane;

// One choice of the test maker: its picture and name, and a check box in the lists or a red
// remove button in the sheet of chosen items.
class TestMakerChoiceCard : public QFrame {
    Q_OBJECT

public:
    enum class Form { list, sheet };
    TestMakerChoiceCard(const QString& image, const QString& name, bool selected, Form form,
                        std::function<void()> onToggle, QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return m_check; }
    QPushButton* removeButton() const { return m_remove; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QCheckBox* m_check = nullptr;
    QPushButton* m_remove = nullptr;
};

// What the series and the sections screens share: the heading, the limit note with its "Selected"
// badge (which opens the sheet of chosen items), the search row, the list and "Confirm". The
// screen gives it the items; the picker keeps the choice, by position, in the order chosen.
class TestMakerPicker : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchRest{500};
    static constexpr std::chrono::milliseconds kSheetCloseDelay{150};

    struct Item {
        QString image;
        QString name;
    };
    struct Params {
        QString searchLabel;   // "Select test series:"
        QString sheetHeading;  // "    Selected :"
        QString emptySearch = QStringLiteral("No results found.");
        std::function<void()> onConfirm;
        std::function<void()> onNearEnd;  // the list scrolled to within 100 of its end
    };
    explicit TestMakerPicker(Params params, QWidget* parent = nullptr);
    ~TestMakerPicker() override;

    // The items as received (positions stay theirs); `loadingMore` adds a loader row at the end.
    void setItems(std::vector<Item> items, bool loadingMore = false);
    StatePane* pane() const { return m_pane; }
    const std::vector<int>& chosen() const { return m_chosen; }
    void toggle(int position);

    QPushButton* badge() const { return m_badge; }
    QPushButton* searchButton() const { return m_searchButton; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* confirmButton() const { return m_confirm; }
    const std::vector<TestMakerChoiceCard*>& cards() const { return m_cards; }
    QWidget* sheet() const { return m_sheet.data(); }
    const std::vector<TestMakerChoiceCard*>& sheetCards() const { return m_sheetCards; }
    QScrollArea* list() const { return m_list; }

    // Opens the sheet of chosen items (nothing while none is chosen).
    void openSheet();

private:
    void redraw();
    void fillSheet();
    void toggleSearch();

    Params m_params;
    std::vector<Item> m_items;
    bool m_loadingMore = false;
    std::vector<int> m_chosen;
    QPushButton* m_badge = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLineEdit* m_search = nullptr;
    QString m_appliedSearch;
    StatePane* m_pane = nullptr;
    QScrollArea* m_list = nullptr;
    QPushButton* m_confirm = nullptr;
    std::vector<TestMakerChoiceCard*> m_cards;
    std::unique_ptr<Debouncer> m_debouncer;
    QPointer<QWidget> m_sheet;
    QWidget* m_sheetColumn = nullptr;
    std::vector<TestMakerChoiceCard*> m_sheetCards;
    TimerSeam m_sheetClose;
};

// Choose up to 5 series for a custom test.
class TestMakerHomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit TestMakerHomeScreen(QWidget* parent = nullptr);
    TestMakerPicker* picker() const { return m_picker; }
    std::vector<TestMakerTestSeriesData> chosenSeries() const;

private:
    void apply(const TestMakerHomeState& state);

    TestMakerPicker* m_picker = nullptr;
    std::shared_ptr<TestMakerHomeBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<TestMakerTestSeriesData> m_series;
};

// Choose up to 5 sections of the chosen series, page by page.
class TestMakerSectionsScreen : public QWidget {
    Q_OBJECT

public:
    explicit TestMakerSectionsScreen(QString seriesIds, QWidget* parent = nullptr);
    TestMakerPicker* picker() const { return m_picker; }
    // Asks for the next page when the last state allows one.
    void loadMore();

private:
    void apply(const TestMakerSectionsState& state);

    QString m_seriesIds;
    TestMakerPicker* m_picker = nullptr;
    std::shared_ptr<TestMakerSectionsBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<TestMakerSectionData> m_sections;
    bool m_hasMore = false;
    bool m_loading = false;
};

// The number of questions per chosen section and the time limit; "Submit" hands the custom test
// to the test screen.
class TestMakerConfigurationInputScreen : public QWidget {
    Q_OBJECT

public:
    TestMakerConfigurationInputScreen(std::vector<TestMakerSectionData> sections, QString seriesIds,
                                      QWidget* parent = nullptr);
    QLineEdit* countField(int i) const { return m_counts[i]; }
    QLabel* messageLabel(int i) const { return m_messages[i]; }
    QLineEdit* timeField() const { return m_time; }
    QPushButton* submitButton() const { return m_submit; }
    void submit();

private:
    void setMessage(int i, const std::optional<QString>& message);

    std::vector<TestMakerSectionData> m_sections;
    QString m_seriesIds;
    std::vector<QLineEdit*> m_counts;
    std::vector<QLabel*> m_messages;
    QLineEdit* m_time = nullptr;
    QPushButton* m_submit = nullptr;
};

}  // namespace app
