#include "platform/embedder/lazy_module.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

LazyModule::LazyModule(const QString& baseName) {
    // Beside the program, where the build and the install put libApp.so and the modules.
    m_library.setFileName(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lib%1.so").arg(baseName)));
}

QFunctionPointer LazyModule::resolve(const char* symbol) {
    if (!m_tried) {
        m_tried = true;
        if (!m_library.load()) m_error = m_library.errorString();
    }
    if (!m_library.isLoaded()) return nullptr;
    QFunctionPointer function = m_library.resolve(symbol);
    // Qt leaves the error text of a failed look-up empty ("Unknown error").
    if (!function)
        m_error = QStringLiteral("%1 has no entry point %2").arg(m_library.fileName(), QLatin1String(symbol));
    return function;
}

}  // namespace platform
