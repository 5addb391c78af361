/*
 * Lets a component or record type register its JSON fields once and then read them in two phases.
 * Registration stores a compile function under each field name; CompileObject looks up the keys of
 * a JSON object and turns good values into appliers, gathering errors rather than stopping at the
 * first bad key. ApplyAll later runs those appliers on a real target, as many times as objects are
 * built. References are only queued in the FieldContext during that step, and their assign
 * functions have to run afterwards, while the targets still sit at the same addresses.
 */
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"

namespace engine {

// What went wrong with one field; `field` is the dotted path inside the component ("settings.gravity").
struct FieldError {
    std::string field;
    std::string message;
};

// A reference met while applying fields; it is resolved once the whole object tree exists.
struct PendingRef {
    // The object the path starts from, not the one it leads to.
    GameObject* holder = nullptr;
    std::string path;
    // Dotted name of the field that asked for the reference, kept so that a failure to resolve can
    // be reported like other field errors.
    std::string field;
    // Writes the found object into the waiting field. It holds a raw pointer to the component or
    // record, so that target must neither move nor die before the call. Returns false with a
    // message when the object lacks the wanted component.
    std::function<bool(GameObject& target, std::string& error)> assign;
};

// What an applier may need besides the value: the object holding the component and where refs go.
struct FieldContext {
    GameObject* holder = nullptr;
    // Appliers made by Ref and RefList push here without a null check, so this must be set before
    // fields of those kinds are applied.
    std::vector<PendingRef>* refs = nullptr;
};

// Writes one already checked field value into a target; fails only for custom readers.
template <class T>
using FieldApplier = std::function<bool(T& target, FieldContext& context, FieldError& error)>;

// Converts a JSON value into a V, or says why it can't.
template <class V>
using ValueReader = std::function<bool(const nlohmann::json& value, V& out, std::string& error)>;

// Reads an enum by one of its names, or by the integer of a listed value.
template <class E>
ValueReader<E> EnumReader(std::vector<std::pair<std::string, E>> names) {
    // The returned reader owns the name table, so it outlives the caller's list. Several names may
    // share one value, and the first match in table order wins.
    return [names = std::move(names)](const nlohmann::json& value, E& out, std::string& error) {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            for (const auto& [name, e] : names)
                if (name == text) {
                    out = e;
                    return true;
                }
        } else if (value.is_number_integer()) {
            // An integer is accepted only if a listed entry has that value, so out never receives
            // an enum value absent from the table.
            E candidate{};
            if (ReadValue(value, candidate, error))
                for (const auto& entry : names)
                    if (entry.second == candidate) {
                        out = candidate;
                        return true;
                    }
        } else {
            error = "expected a name or an integer, got " + DescribeJson(value);
            return false;
        }
        // Reached by an unknown name as well as an unlisted integer; it replaces whatever message
        // ReadValue left. With names Box and Circle, the string "Ball" gives: unknown value
        // "Ball", expected one of Box, Circle.
        error = "unknown value " + value.dump() + ", expected one of";
        for (std::size_t i = 0; i < names.size(); ++i) error += (i ? ", " : " ") + names[i].first;
        return false;
    };
}

// Lifts a reader for one element to a reader for an array of them. Nesting the call handles arrays
// of arrays, and the error prefixes then chain, as in "element 1: element 0: ...".
template <class V>
ValueReader<std::vector<V>> VectorReader(ValueReader<V> element) {
    return [element = std::move(element)](const nlohmann::json& value, std::vector<V>& out, std::string& error) {
        if (!value.is_array()) {
            error = "expected an array, got " + DescribeJson(value);
            return false;
        }
        // Collects into a local list, so out keeps its old content if a later element turns out to
        // be bad.
        std::vector<V> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            V item{};
            std::string inner;
            if (!element(value[i], item, inner)) {
                error = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    };
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
// Matches only std::vector with the default allocator and exposes its element type.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
// Lets IsRefType and AssignRef recover C from Handle<C>.
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

// The fields of a component or of a plain record, each with a reader. Compiling a JSON value checks
// it once and yields an applier, so an object tree parsed once can be built many times cheaply.
template <class T>
class FieldList {
public:
    using Applier = FieldApplier<T>;

    // Registers a field whose type ReadValue supports directly.
    template <class V>
    FieldList& Field(std::string name, V T::*member) {
        static_assert(ReadableValue<V>, "no built-in reader for this field type; pass a reader or use Custom");
        // ReadValue is a set of overloads, so it can't be stored as it is; the lambda picks the
        // one for V.
        ValueReader<V> reader = [](const nlohmann::json& value, V& out, std::string& error) {
            return ReadValue(value, out, error);
        };
        return Field(std::move(name), member, std::move(reader));
    }

    // A field read by the given converter; the value is still converted once, at parse time.
    template <class V>
    FieldList& Field(std::string name, V T::*member, ValueReader<V> reader) {
        // The name is not captured here: compile receives the full dotted path on each call,
        // because the same record list can be used under different prefixes.
        Add(std::move(name), [member, reader = std::move(reader)](const nlohmann::json& value, const std::string& field,
                                                                 Applier& out, std::vector<FieldError>& errors) {
            V converted{};
            std::string error;
            if (!reader(value, converted, error)) {
                errors.push_back({field, error});
                return false;
            }
            // The applier holds its own converted value and copies it out rather than moving it,
            // so that it can run again for the next object built from the same JSON.
            out = [member, converted = std::move(converted)](T& target, FieldContext&, FieldError&) {
                target.*member = converted;
                return true;
            };
            return true;
        });
        return *this;
    }

    template <class E>
        requires std::is_enum_v<E>
    FieldList& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        return Field(std::move(name), member, EnumReader<E>(std::move(names)));
    }
    // The list form applies the same name table to each element; one bad entry rejects the whole
    // field.
    template <class E>
        requires std::is_enum_v<E>
    FieldList& Enum(std::string name, std::vector<E> T::*member, std::vector<std::pair<std::string, E>> names) {
        return Field(std::move(name), member, VectorReader<E>(EnumReader<E>(std::move(names))));
    }

    // A nested record is written field by field, so fields the JSON leaves out keep their values.
    template <class R>
    FieldList& Record(std::string name, R T::*member, FieldList<R> fields) {
        // Shared because std::function copies what it captures: copying the outer list then copies
        // a pointer instead of the whole inner list.
        auto shared = std::make_shared<const FieldList<R>>(std::move(fields));
        Add(std::move(name), [member, shared](const nlohmann::json& value, const std::string& field, Applier& out,
                                             std::vector<FieldError>& errors) {
            std::vector<FieldApplier<R>> inner;
            // The field path becomes the prefix of the inner names: "settings" turns into
            // "settings.", and its key "gravity" is reported as "settings.gravity".
            if (!shared->CompileObject(value, field + ".", inner, errors)) return false;
            // Applies straight to the member inside the target instead of building a new R. Inner
            // errors need no prefix here, since custom appliers captured their full path when
            // compiled.
            out = [member, inner = std::move(inner)](T& target, FieldContext& context, FieldError& error) {
                return FieldList<R>::ApplyAll(inner, target.*member, context, error);
            };
            return true;
        });
        return *this;
    }
    // An array of records replaces the member's whole list, unlike the single record above, which
    // is merged into existing values.
    template <class R>
    FieldList& Record(std::string name, std::vector<R> T::*member, FieldList<R> fields) {
        auto shared = std::make_shared<const FieldList<R>>(std::move(fields));
        Add(std::move(name), [member, shared](const nlohmann::json& value, const std::string& field, Applier& out,
                                             std::vector<FieldError>& errors) {
            if (!value.is_array()) {
                errors.push_back({field, "expected an array, got " + DescribeJson(value)});
                return false;
            }
            // One applier list per array element, so that each element may set different fields.
            std::vector<std::vector<FieldApplier<R>>> items(value.size());
            // CompileObject stands before "&& ok" so that it still runs after a failure and every
            // bad element gets reported. The third element of "waves" uses the prefix "waves[2].".
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i)
                ok = shared->CompileObject(value[i], field + "[" + std::to_string(i) + "].", items[i], errors) && ok;
            if (!ok) return false;
            out = [member, items = std::move(items)](T& target, FieldContext& context, FieldError& error) {
                auto& list = target.*member;
                // Clearing before resizing gives default-constructed elements, so nothing survives
                // from the old list. The full size is set before any applier runs because
                // reference fields inside an element remember its address; growing the list in
                // between would leave them dangling.
                list.clear();
                list.resize(items.size());
                for (std::size_t i = 0; i < items.size(); ++i)
                    if (!FieldList<R>::ApplyAll(items[i], list[i], context, error)) return false;
                return true;
            };
            return true;
        });
        return *this;
    }

    // A reference to another object of the tree, written as a path relative to the holding object.
    // M is ObjectHandle, GameObject*, Transform*, C* or Handle<C> for a component type C.
    template <class M>
    FieldList& Ref(std::string name, M T::*member) {
        static_assert(IsRefType<M>(), "a ref field must be ObjectHandle, GameObject*, Transform*, C* or Handle<C>");
        Add(std::move(name), [member](const nlohmann::json& value, const std::string& field, Applier& out,
                                      std::vector<FieldError>& errors) {
            // Null is a valid value meaning "no reference": the applier does nothing and the
            // member keeps what it had.
            if (value.is_null()) {
                out = [](T&, FieldContext&, FieldError&) { return true; };
                return true;
            }
            if (!value.is_string()) {
                errors.push_back({field, "expected a path string, got " + DescribeJson(value)});
                return false;
            }
            // Only the queueing happens at build time. The path can name an object that is created
            // later, so it can't be looked up here.
            out = [member, field, path = value.get<std::string>()](T& target, FieldContext& context, FieldError&) {
                // The address is captured, not a copy, so the deferred assignment reaches the real
                // component or record.
                T* where = &target;
                context.refs->push_back({context.holder, path, field,
                                         [where, member](GameObject& object, std::string& error) {
                                             return AssignRef(where->*member, object, error);
                                         }});
                return true;
            };
            return true;
        });
        return *this;
    }

    // A list of references, each a path relative to the holding object like Ref; a null entry stays
    // empty. Written as ["../A", "../B"].
    template <class M>
    FieldList& RefList(std::string name, std::vector<M> T::*member) {
        static_assert(IsRefType<M>(),
                      "a ref list holds ObjectHandle, GameObject*, Transform*, C* or Handle<C>");
        Add(std::move(name), [member](const nlohmann::json& value, const std::string& field, Applier& out,
                                      std::vector<FieldError>& errors) {
            if (!value.is_array()) {
                errors.push_back({field, "expected an array of path strings, got " + DescribeJson(value)});
                return false;
            }
            // Keeps one entry per array element so that positions match the final list. ["../A",
            // null, "../B"] gives three paths, the middle one empty.
            std::vector<std::string> paths;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i].is_null()) {
                    paths.emplace_back();
                } else if (value[i].is_string()) {
                    paths.push_back(value[i].get<std::string>());
                } else {
                    // Stops at the first bad entry, whereas an array of records goes on to report
                    // all of them.
                    errors.push_back({field + "[" + std::to_string(i) + "]",
                                      "expected a path string, got " + DescribeJson(value[i])});
                    return false;
                }
            }
            out = [member, field, paths = std::move(paths)](T& target, FieldContext& context, FieldError&) {
                // The list gets its final length at once, filled with empty references; slots that
                // have no path simply stay that way.
                T* where = &target;
                (where->*member).assign(paths.size(), M{});
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    if (paths[i].empty()) continue;
                    // Only entries with a path are queued. In the example with a null in the
                    // middle, slots 0 and 2 are queued, as "field[0]" and "field[2]".
                    context.refs->push_back({context.holder, paths[i], field + "[" + std::to_string(i) + "]",
                                             [where, member, i](GameObject& object, std::string& error) {
                                                 return AssignRef((where->*member)[i], object, error);
                                             }});
                }
                return true;
            };
            return true;
        });
        return *this;
    }

    // A field written through a setter, for components that must react to a change (a collider's size,
    // a renderer's sorting layer). The value is checked once, at parse time, like any other field.
    template <class C, class V>
        requires std::is_base_of_v<C, T>
    FieldList& Setter(std::string name, void (C::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        // References and const are stripped from the parameter type, so a setter taking const
        // Vector2& is read as a Vector2. C may be a base of T, which allows inherited setters.
        static_assert(ReadableValue<Value>, "no built-in reader for this setter's value type");
        Add(std::move(name), [setter](const nlohmann::json& value, const std::string& field, Applier& out,
                                      std::vector<FieldError>& errors) {
            Value converted{};
            std::string error;
            if (!ReadValue(value, converted, error)) {
                errors.push_back({field, error});
                return false;
            }
            // The setter runs during the build, in applier order, and may run before other fields
            // of the component have been written.
            out = [setter, converted = std::move(converted)](T& target, FieldContext&, FieldError&) {
                (target.*setter)(converted);
                return true;
            };
            return true;
        });
        return *this;
    }

    // For anything the built-in readers don't cover; runs each time the object is built.
    FieldList& Custom(std::string name, std::function<bool(T&, const nlohmann::json&, std::string& error)> read) {
        // Shared so that every applier compiled from this field uses one copy of the function.
        auto shared = std::make_shared<const decltype(read)>(std::move(read));
        Add(std::move(name), [shared](const nlohmann::json& value, const std::string& field, Applier& out,
                                      std::vector<FieldError>&) {
            // The JSON value is copied into the applier because the document it came from may be
            // gone by the time objects are built. Nothing is checked at compile time, so a bad
            // value shows up only when ApplyAll runs.
            out = [shared, field, value](T& target, FieldContext&, FieldError& error) {
                std::string message;
                if ((*shared)(target, value, message)) return true;
                // A reader that fails without a message still produces a readable error.
                error = {field, message.empty() ? "custom reader failed" : message};
                return false;
            };
            return true;
        });
        return *this;
    }

    bool Has(std::string_view name) const { return FindEntry(name) != nullptr; }

    // Compiles one field; `prefix` is prepended to names in errors ("settings.").
    bool CompileField(std::string_view name, const nlohmann::json& value, const std::string& prefix, Applier& out,
                      std::vector<FieldError>& errors) const {
        // Built before the lookup so that an unknown name is reported with its full path too.
        std::string field = prefix + std::string(name);
        const Entry* entry = FindEntry(name);
        if (!entry) {
            errors.push_back({field, "unknown field"});
            return false;
        }
        return entry->compile(value, field, out, errors);
    }

    // Compiles every key of a JSON object; each key must name a field.
    bool CompileObject(const nlohmann::json& object, const std::string& prefix, std::vector<Applier>& out,
                       std::vector<FieldError>& errors) const {
        if (!object.is_object()) {
            // Drops the trailing dot to name the value itself: "settings." becomes "settings" and
            // "waves[2]." becomes "waves[2]". At the top level the prefix is empty and so is the
            // name.
            std::string field = prefix.empty() ? prefix : prefix.substr(0, prefix.size() - 1);
            errors.push_back({field, "expected an object, got " + DescribeJson(object)});
            return false;
        }
        bool ok = true;
        // nlohmann::json keeps object keys sorted by name, so appliers end up in that order and
        // not in the order of the text or of registration: "layer" is applied before "size".
        // Setters must not count on another order.
        for (auto it = object.begin(); it != object.end(); ++it) {
            Applier applier;
            if (CompileField(it.key(), it.value(), prefix, applier, errors))
                out.push_back(std::move(applier));
            else
                ok = false;
        }
        // On false, out still holds appliers for the keys that were good; callers should drop them
        // rather than build a partial object.
        return ok;
    }

    // Stops at the first failure. Fields written before it stay written and references already
    // queued stay queued, so the caller has to discard the target and its pending references.
    static bool ApplyAll(const std::vector<Applier>& appliers, T& target, FieldContext& context, FieldError& error) {
        for (const auto& apply : appliers)
            if (!apply(target, context, error)) return false;
        return true;
    }

private:
    using Compile = std::function<bool(const nlohmann::json& value, const std::string& field, Applier& out,
                                       std::vector<FieldError>& errors)>;
    // One registered field; compile checks a value and produces the applier for it.
    struct Entry {
        std::string name;
        Compile compile;
    };

    // Evaluated at compile time, so an unsupported member type fails at the Ref or RefList call
    // instead of deep inside AssignRef.
    template <class M>
    static constexpr bool IsRefType() {
        if constexpr (std::is_same_v<M, ObjectHandle> || std::is_same_v<M, GameObject*> ||
                      std::is_same_v<M, Transform*>) {
            return true;
        } else if constexpr (std::is_pointer_v<M>) {
            return std::is_base_of_v<Component, std::remove_pointer_t<M>>;
        } else if constexpr (detail::IsHandle<M>::value) {
            return std::is_base_of_v<Component, typename detail::IsHandle<M>::Target>;
        } else {
            return false;
        }
    }

    // The type of the slot decides what is taken from the object. A missing component leaves the
    // slot unchanged and names the object in the error.
    template <class M>
    static bool AssignRef(M& slot, GameObject& object, std::string& error) {
        if constexpr (std::is_same_v<M, ObjectHandle>) {
            slot = object.Handle();
        } else if constexpr (std::is_same_v<M, GameObject*>) {
            slot = &object;
        } else if constexpr (std::is_same_v<M, Transform*>) {
            slot = &object.transform();
        } else if constexpr (std::is_pointer_v<M>) {
            // The first component of that type is used when the object has several.
            auto* component = object.GetComponent<std::remove_pointer_t<M>>();
            if (!component) {
                error = "'" + object.name() + "' has no component of the referenced type";
                return false;
            }
            slot = component;
        } else {
            using C = typename detail::IsHandle<M>::Target;
            auto* component = object.GetComponent<C>();
            if (!component) {
                error = "'" + object.name() + "' has no component of the referenced type";
                return false;
            }
            // The handle carries the owning object's life token along with the pointer, so it can
            // tell when that object is gone; a plain pointer slot cannot.
            slot = Handle<C>(component, object.Life());
        }
        return true;
    }

    // Registering a name again replaces its reader in place, so names stay unique and the latest
    // registration wins.
    void Add(std::string name, Compile compile) {
        for (auto& entry : entries_)
            if (entry.name == name) {
                entry.compile = std::move(compile);
                return;
            }
        entries_.push_back({std::move(name), std::move(compile)});
    }
    // The pointer refers into entries_ and becomes invalid when another field is added.
    const Entry* FindEntry(std::string_view name) const {
        for (const auto& entry : entries_)
            if (entry.name == name) return &entry;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
