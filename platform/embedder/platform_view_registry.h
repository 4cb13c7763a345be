#pragma once

#include "platform/embedder/encodable_value.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace platform {

// Makes native views of one view type.
class PlatformViewFactory {
public:
    virtual ~PlatformViewFactory() = default;
    // A new native view for `viewId`, made from the creation parameters (decoded with the
    // standard codec; null when none were given). The caller takes ownership.
    virtual QWidget* create(std::int64_t viewId, const EncodableValue& arguments) = 0;
};

// The factories by view type, and the view ids handed out to views made through them.
class PlatformViewRegistry {
public:
    PlatformViewRegistry();
    ~PlatformViewRegistry();
    PlatformViewRegistry(const PlatformViewRegistry&) = delete;
    PlatformViewRegistry& operator=(const PlatformViewRegistry&) = delete;

    // Registering a type twice keeps the first factory and returns false.
    bool registerViewFactory(const QString& viewType, std::unique_ptr<PlatformViewFactory> factory);
    bool hasFactory(const QString& viewType) const { return m_factories.contains(viewType); }

    // A view of `viewType`, or null when no factory is registered for it. The parameters pass
    // through the standard codec, as they would between two processes.
    std::unique_ptr<QWidget> createView(const QString& viewType, const EncodableValue& arguments,
                                        std::int64_t* viewId = nullptr);

    // The registry of this process, which the program fills and the app reads.
    static PlatformViewRegistry& instance();

private:
    QHash<QString, std::shared_ptr<PlatformViewFactory>> m_factories;
    std::int64_t m_nextId = 0;
};

// The app's component that shows a native view: it asks the registry for a view of its type and
// lays it out to fill itself. Without a factory it stays empty and says so in `error()`.
class PlatformView : public QWidget {
    Q_OBJECT
public:
    PlatformView(const QString& viewType, const EncodableValue& creationParams, QWidget* parent = nullptr,
                 PlatformViewRegistry* registry = nullptr);

    QWidget* nativeView() const { return m_native; }
    std::int64_t viewId() const { return m_viewId; }
    const QString& error() const { return m_error; }

private:
    QWidget* m_native = nullptr;
    std::int64_t m_viewId = -1;
    QString m_error;
};

}  // namespace platform
