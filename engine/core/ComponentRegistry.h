#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReaders.h"

namespace engine {

// One registered component type: how to make it and how to read its fields from a template.
class ComponentType {
public:
    explicit ComponentType(std::string name) : name_(std::move(name)) {}
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;
    virtual ~ComponentType() = default;

    const std::string& name() const { return name_; }
    // The C++ class it makes.
    virtual const std::type_info& cppType() const = 0;
    virtual std::unique_ptr<Component> Create() const = 0;
    virtual bool HasField(std::string_view field) const = 0;
    // Checks one field value and yields what writes it into a component made by Create().
    virtual bool CompileField(std::string_view field, const nlohmann::json& value, FieldApplier<Component>& out,
                              std::vector<FieldError>& errors) const = 0;

private:
    std::string name_;
};

template <class T>
class RegisteredComponentType final : public ComponentType {
public:
    RegisteredComponentType(std::string name, std::function<std::unique_ptr<T>()> factory)
        : ComponentType(std::move(name)), factory_(std::move(factory)) {}

    const std::type_info& cppType() const override { return typeid(T); }
    std::unique_ptr<Component> Create() const override { return factory_(); }
    bool HasField(std::string_view field) const override { return fields_.Has(field); }
    bool CompileField(std::string_view field, const nlohmann::json& value, FieldApplier<Component>& out,
                      std::vector<FieldError>& errors) const override {
        FieldApplier<T> typed;
        if (!fields_.CompileField(field, value, {}, typed, errors)) return false;
        // Safe: the applier only ever meets components this type's factory made.
        out = [typed = std::move(typed)](Component& component, FieldContext& context, FieldError& error) {
            return typed(static_cast<T&>(component), context, error);
        };
        return true;
    }

    FieldList<T>& fields() { return fields_; }

private:
    std::function<std::unique_ptr<T>()> factory_;
    FieldList<T> fields_;
};

// Maps the type names used in templates to component factories and field readers:
//   registry.Register<SpriteBox>("SpriteBox").Field("size", &SpriteBox::size).Ref("target", &SpriteBox::target);
class ComponentRegistry {
public:
    ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry the game fills at start-up and templates use unless told otherwise.
    static ComponentRegistry& Default();

    template <class T>
    FieldList<T>& Register(std::string typeName) {
        static_assert(std::is_default_constructible_v<T>, "pass a factory for components without T()");
        return Register<T>(std::move(typeName), [] { return std::make_unique<T>(); });
    }

    // Registering a name again replaces the type; templates parsed before keep the old one alive. Only a
    // name given to another class is worth a warning: installing the same components again is not.
    template <class T>
    FieldList<T>& Register(std::string typeName, std::function<std::unique_ptr<T>()> factory) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        auto type = std::make_shared<RegisteredComponentType<T>>(typeName, std::move(factory));
        FieldList<T>& fields = type->fields();
        Store(std::move(typeName), std::move(type));
        return fields;
    }

    // For component types that register themselves with a static `T::Register(registry)`: several
    // start-up paths may ask, and the first one wins.
    template <class T>
    void RegisterOnce(std::string_view typeName) {
        if (!IsRegistered(typeName)) T::Register(*this);
    }

    std::shared_ptr<const ComponentType> Find(std::string_view typeName) const;
    bool IsRegistered(std::string_view typeName) const { return Find(typeName) != nullptr; }
    std::vector<std::string> TypeNames() const;

    // Changes whenever a type is registered, so caches of parsed templates can tell they are stale.
    std::string CacheKey() const;

private:
    void Store(std::string typeName, std::shared_ptr<ComponentType> type);

    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> types_;
    std::uint64_t id_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
