/*
 * Creates native views by type name and wraps them in a widget that fills itself with the result.
 * The wrapper asks the given registry, or the process-wide one when none is given, and the
 * registry passes the request to the factory stored for that type.
 */
#include "platform/embedder/platform_view_registry.h"

#include "platform/embedder/standard_codec.h"

#include <QVBoxLayout>

namespace platform {

PlatformViewRegistry::PlatformViewRegistry() = default;
PlatformViewRegistry::~PlatformViewRegistry() = default;

bool PlatformViewRegistry::registerViewFactory(const QString& viewType,
                                               std::unique_ptr<PlatformViewFactory> factory) {
    // A refused factory is destroyed on return, since this call already owns it.
    if (!factory || m_factories.contains(viewType)) return false;
    m_factories.insert(viewType, std::shared_ptr<PlatformViewFactory>(std::move(factory)));
    return true;
}

std::unique_ptr<QWidget> PlatformViewRegistry::createView(const QString& viewType,
                                                          const EncodableValue& arguments,
                                                          std::int64_t* viewId) {
    // A copy of the shared pointer, which keeps the factory alive while create() runs.
    const auto factory = m_factories.value(viewType);
    if (!factory) return nullptr;
    // Ids start at 0 and are not reused; an unknown type returns above without using one up, which
    // leaves the caller's -1 in place.
    const std::int64_t id = m_nextId++;
    if (viewId) *viewId = id;
    const EncodableValue decoded = StandardMessageCodec::decode(StandardMessageCodec::encode(arguments));
    return std::unique_ptr<QWidget>(factory->create(id, decoded));
}

PlatformViewRegistry& PlatformViewRegistry::instance() {
    static PlatformViewRegistry registry;
    return registry;
}

PlatformView::PlatformView(const QString& viewType, const EncodableValue& creationParams, QWidget* parent,
                           PlatformViewRegistry* registry)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto& source = registry ? *registry : PlatformViewRegistry::instance();
    auto view = source.createView(viewType, creationParams, &m_viewId);
    if (!view) {
        m_error = QStringLiteral("No view factory is registered for \"%1\"").arg(viewType);
        return;
    }
    // Ownership passes from the unique_ptr to Qt: adding the view to the layout makes it a child
    // of this widget, which deletes it.
    m_native = view.release();
    layout->addWidget(m_native);
}

}  // namespace platform
