#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/ask_doubt_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedLayout;

namespace app {

// The solved questions the answer service matched to a photo doubt. A failed request shows the
// failure with a Retry that asks again for the same picture.
class ViewAnswersListScreen : public QWidget {
    Q_OBJECT

public:
    explicit ViewAnswersListScreen(QString imageUrl, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    void apply(const AskDoubtState& state);
    void showLoading();
    void show(QWidget* page);

    QString m_imageUrl;
    std::shared_ptr<AskDoubtBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
