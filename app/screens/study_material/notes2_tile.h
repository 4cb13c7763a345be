#pragma once

#include <QWidget>

#include "app/models/notes2_category_data.h"

namespace app {

// A note category as a bordered row with the PDF picture; a tap opens its PDFs.
class Notes2Tile : public QWidget {
    Q_OBJECT

public:
    explicit Notes2Tile(Notes2CategoryData category, QWidget* parent = nullptr);

    const Notes2CategoryData& category() const { return m_category; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Notes2CategoryData m_category;
};

}  // namespace app
