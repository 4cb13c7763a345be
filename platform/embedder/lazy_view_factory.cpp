/*
 * Stands in for a module's view factory: the first create() loads the module and keeps the factory
 * it makes, and every create() is then passed on to that one.
 */
#include "platform/embedder/lazy_view_factory.h"

#include <QDebug>

namespace platform {

LazyViewFactory::LazyViewFactory(const QString& moduleBaseName, QByteArray entrySymbol,
                                 BinaryMessenger* messenger)
    : m_module(moduleBaseName), m_entrySymbol(std::move(entrySymbol)), m_messenger(messenger) {}

QWidget* LazyViewFactory::create(std::int64_t viewId, const EncodableValue& arguments) {
    if (!m_tried) {
        // Set before the attempt, so a failure warns once and later calls just return null.
        m_tried = true;
        if (auto entry = m_module.entry<Entry>(m_entrySymbol.constData()))
            m_factory.reset(entry(m_messenger));
        if (!m_factory) qWarning().noquote() << "The view module cannot be loaded:" << m_module.errorString();
    }
    return m_factory ? m_factory->create(viewId, arguments) : nullptr;
}

}  // namespace platform
