/*
 * Hands out process-wide type numbers from an atomic counter and turns compiler type names into
 * readable ones for messages.
 */
#include "engine/di/TypeKey.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ROLLICK_HAS_CXXABI 1
#endif

namespace engine::detail {

TypeKey NextTypeKey() {
    // Zero is never handed out so a default-constructed key can mean "none".
    static std::atomic<TypeKey> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string DemangleTypeName(const char* mangled) {
#ifdef ROLLICK_HAS_CXXABI
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free; when it fails, the mangled
    // name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return demangled.get();
#endif
    return mangled;
}

}  // namespace engine::detail
