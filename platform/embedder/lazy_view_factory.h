#pragma once

#include "platform/embedder/lazy_module.h"
#include "platform/embedder/platform_view_registry.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

class BinaryMessenger;

// A view factory whose real factory lives in a module of the program's folder, loaded when the
// first view of its type is made: a start that shows no such view never maps the module or what it
// links (the media engine and its codec libraries, for the player).
class LazyViewFactory : public PlatformViewFactory {
public:
    // The module's entry point: makes the real factory, which answers on `messenger`.
    using Entry = PlatformViewFactory* (*)(BinaryMessenger* messenger);

    LazyViewFactory(const QString& moduleBaseName, QByteArray entrySymbol, BinaryMessenger* messenger);

    // Null, with a warning, when the module or its entry point is missing.
    QWidget* create(std::int64_t viewId, const EncodableValue& arguments) override;

    bool isLoaded() const { return m_module.isLoaded(); }
    const QString& errorString() const { return m_module.errorString(); }

private:
    LazyModule m_module;
    QByteArray m_entrySymbol;
    BinaryMessenger* m_messenger;
    std::unique_ptr<PlatformViewFactory> m_factory;
    bool m_tried = false;
};

}  // namespace platform
