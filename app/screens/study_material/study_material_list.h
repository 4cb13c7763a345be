#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/blocs/study_material/study_materials_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

// One material type's list, as a study-material tab or a page of its own. It asks the root
// machine for its type whenever it is made, shown again or refreshed, and draws only the states
// that answer its own request, so lists of other types open at the same time never show here.
class StudyMaterialList : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    using CardMaker = std::function<QWidget*(const StudyMaterialData& item)>;
    // Cards that scroll out of the one-column list take the items that come in: `kind` says which
    // cards can take each other's items, `bind` shows an item in a card made for another of its
    // kind (false: a new card is made). No `bind`: every card is made anew.
    struct CardRecycler {
        std::function<int(const StudyMaterialData& item)> kind;
        std::function<bool(QWidget* card, const StudyMaterialData& item)> bind;
    };
    struct Params {
        QString type;
        std::optional<QString> title;  // none: no title
        bool frame = false;            // in a page frame with the app bar and the title
        QString emptyText;
        CardMaker card;
        CardRecycler recycler;
        // Two columns of cards, each row a share of the screen height; else one column.
        bool grid = false;
    };

    explicit StudyMaterialList(Params params, QWidget* parent = nullptr);

    // The request it sends.
    LoadStudyMaterialByType request() const;
    // The widget the body shows now (the loader, the error text, the empty view or the list).
    QWidget* content() const { return m_content; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const StudyMaterialsState& state);
    QWidget* listOf(const std::vector<StudyMaterialData>& items) const;
    void showContent(QWidget* content);

    Params m_params;
    std::shared_ptr<StudyMaterialsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
