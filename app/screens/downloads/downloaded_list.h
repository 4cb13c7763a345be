#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/screens/downloads/download_card.h"
#include "app/storage/download_helper.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

class CustomListBuilder;

// One list of downloads as its holder has it: the loader while loading, the error's text, the
// empty view, or one card per task (in the task table's order) that has a stored entry, made as it
// comes into view or given to one that scrolled out.
class DownloadedList : public QWidget {
    Q_OBJECT
public:
    // The card of this build's flavor for one download.
    static DownloadCard* getDownloadsCard(DownloadContentType contentType, const CombinedDownloadData& record,
                                          QWidget* parent = nullptr);

    // The cards made for the rows in view, in the list's order.
    std::vector<DownloadCard*> cards() const;

protected:
    DownloadedList(DownloadContentType contentType, QString emptyText, bool standAlone,
                   const std::optional<QString>& heading, QWidget* parent);

    void showNothing();
    void showLoading();
    void showError(const std::string& message);
    void showLoaded(const DownloadHelper::ListMap& downloads,
                    const std::vector<platform::DownloadTask>& tasks);

    platform::Subscription m_subscription;

private:
    void replace(QWidget* view);
    void publishOnceThisTurn();

    DownloadContentType m_contentType;
    QString m_emptyText;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_view = nullptr;
    QPointer<CustomListBuilder> m_list;
    std::optional<DownloadCard::OnePublish> m_publishOnce;
};

}  // namespace app
