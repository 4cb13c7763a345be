#pragma once

#include <QString>

#include "app/models/test_series_data.h"

namespace app {

// A member of a series as the catalogue's screens show it: its text form, empty when absent.
inline QString seriesText(const TestSeriesData::Value& value) {
    return QString::fromStdString(TestSeriesData::text(value));
}

}  // namespace app
