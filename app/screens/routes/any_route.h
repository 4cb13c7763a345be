#pragma once

#include <QString>
#include <memory>
#include <typeinfo>

class QWidget;

namespace app {

struct MoveOptions;

// Some route, its type known only to whoever made it: a screen to open next that travels inside
// another route, or a route read from data (routeFromData). Made by anyRoute() (navigate.h).
class AnyRoute {
public:
    struct Model {
        virtual ~Model() = default;
        virtual QString name() const = 0;
        virtual void open(QWidget* context, const MoveOptions& options) const = 0;
        virtual QWidget* make() const = 0;
        virtual const std::type_info& type() const = 0;
        virtual const void* value() const = 0;
    };

    AnyRoute() = default;
    explicit AnyRoute(std::shared_ptr<const Model> model) : m_model(std::move(model)) {}

    bool isEmpty() const { return !m_model; }
    QString name() const { return m_model ? m_model->name() : QString(); }
    // Pushes the route's screen (or runs its opener) on the navigator of `context`.
    void open(QWidget* context) const;
    void open(QWidget* context, const MoveOptions& options) const;
    // The route's screen, for a page that embeds it; an error view when making it throws.
    QWidget* make() const;

    // The route itself when it is an R (tests read what a screen handed over).
    template <class R>
    const R* as() const {
        return m_model && m_model->type() == typeid(R) ? static_cast<const R*>(m_model->value()) : nullptr;
    }

private:
    std::shared_ptr<const Model> m_model;
};

}  // namespace app
