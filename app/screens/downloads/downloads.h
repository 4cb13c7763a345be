#pragma once

#include <QMetaType>
#include <QWidget>
#include <optional>

#include "app/models/download_object.h"

namespace app {

// The downloads page under its title ("Downloads" when none is given). The group is accepted
// from the openers and does not filter the lists.
class Downloads : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Downloads";

    Downloads(int tabIndex, std::optional<CourseWiseDownloadData> group, const std::optional<QString>& title,
              QWidget* parent = nullptr);
};

}  // namespace app

Q_DECLARE_METATYPE(app::CourseWiseDownloadData)
