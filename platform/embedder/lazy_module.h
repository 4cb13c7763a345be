#pragma once

#include <QLibrary>
#include <QString>

namespace platform {

// A library of the program's own folder that is loaded when it is first asked for, not at start:
// the heavy Qt modules (the browser engine, charts, PDF) would otherwise cost every start the
// time to map and relocate them. A library that failed to load is not tried again.
class LazyModule {
public:
    // `baseName` as the build names the library: "platform_web" is libplatform_web.so.
    explicit LazyModule(const QString& baseName);
    LazyModule(const LazyModule&) = delete;
    LazyModule& operator=(const LazyModule&) = delete;

    // The entry point `symbol`, loading the library on the first call; null when the library or
    // the symbol is missing (errorString() says which).
    template <typename Function>
    Function entry(const char* symbol) {
        return reinterpret_cast<Function>(resolve(symbol));
    }

    bool isLoaded() const { return m_library.isLoaded(); }
    const QString& errorString() const { return m_error; }
    QString fileName() const { return m_library.fileName(); }

private:
    QFunctionPointer resolve(const char* symbol);

    QLibrary m_library;
    bool m_tried = false;
    QString m_error;
};

}  // namespace platform
