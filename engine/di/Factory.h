#pragma once

#include <functional>
#include <utility>

namespace engine {

class DiContainer;

// Builds products on demand with the container that bound it, e.g. to instantiate object templates
// and inject their components. Obtained with Resolve<Factory<Product, Arg...>>().
template <class Product, class... Arg>
class Factory {
public:
    using CreateFunction = std::function<Product(DiContainer&, Arg...)>;

    Factory(DiContainer& container, CreateFunction create) : container_(&container), create_(std::move(create)) {}

    Product Create(Arg... args) const { return create_(*container_, std::forward<Arg>(args)...); }

private:
    DiContainer* container_;
    CreateFunction create_;
};

}  // namespace engine
