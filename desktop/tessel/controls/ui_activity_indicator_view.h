#pragma once

#include "desktop/tessel/controls/image_view.h"
#include "desktop/tessel/controls/loading_indector.h"
#include "desktop/tessel/controls/ui_label.h"

#include <QVariantAnimation>
#include <QWidget>

namespace tessel {

// The buffering indicator: a 110 by 110 plate with a spinner image that turns once a second, from
// the moment it is made. Showing and hiding it is the owner's business.
class UIActivityIndicatorView : public QWidget, public LoadingIndector {
    Q_OBJECT
public:
    explicit UIActivityIndicatorView(QWidget* parent = nullptr);

    // The spinner turns from 0 again.
    void startAnimating() override;
    // The spinner stops upright.
    void stopAnimating() override;
    bool isAnimating() const;

    ImageView* loadingView() const { return m_loadingView; }
    UILabel* progressLabel() const { return m_progressLabel; }
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageView* m_loadingView;
    UILabel* m_progressLabel;
    double m_progress = 0;
    QVariantAnimation* m_loading;
};

}  // namespace tessel
