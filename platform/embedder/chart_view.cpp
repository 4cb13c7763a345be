/*
 * Forwards chart requests to the charts module's entry point, loading the module on the first one.
 */
#include "platform/embedder/chart_view.h"

#include "platform/embedder/lazy_module.h"

namespace platform {
namespace {

LazyModule& chartsModule() {
    // One instance for the process, so create() and isModuleLoaded() see the same load state.
    static LazyModule module(QStringLiteral("platform_charts"));
    return module;
}

}  // namespace

QWidget* ChartView::create(const ChartSpec& spec, QWidget* parent, ChartEventHandler events, QString* error) {
    auto entry = chartsModule().entry<ChartViewEntry>(kChartViewName);
    if (!entry) {
        if (error) *error = chartsModule().errorString();
        return nullptr;
    }
    return entry(spec, parent, std::move(events));
}

bool ChartView::isModuleLoaded() { return chartsModule().isLoaded(); }

}  // namespace platform
