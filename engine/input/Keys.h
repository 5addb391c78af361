/*
 * Defines the keys, pad buttons and pad axes the input code works with, and their conversion to
 * and from names. Keys and buttons are lists that take a macro M and apply it to each name; the
 * enums here and the name tables in Keys.cpp expand the same lists, so they cannot drift apart.
 */
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keys by position on the keyboard (a US layout names them), so WASD stays WASD on any layout.
#define ROLLICK_KEYS(M)                                                                                      \
    M(A)                                                                                                     \
    M(B)                                                                                                     \
    M(C)                                                                                                     \
    M(D) M(E) M(F) M(G) M(H) M(I) M(J) M(K) M(L) M(M) M(N) M(O) M(P) M(Q) M(R) M(S) M(T) M(U) M(V) M(W) M(X) \
        M(Y) M(Z) M(Num0) M(Num1) M(Num2) M(Num3) M(Num4) M(Num5) M(Num6) M(Num7) M(Num8) M(Num9) M(Space)   \
            M(Enter) M(Escape) M(Backspace) M(Tab) M(Delete) M(Home) M(End) M(Left) M(Right) M(Up) M(Down)   \
                M(LeftShift) M(RightShift) M(LeftCtrl) M(RightCtrl) M(LeftAlt) M(RightAlt) M(F1) M(F2) M(F3) \
                    M(F4) M(F5) M(F6) M(F7) M(F8) M(F9) M(F10) M(F11) M(F12) M(AcBack)

// Values run from 0 in list order: A is 0, Z is 25, Num0 is 26 and Space is 36. Inserting a key in
// the middle shifts the numbers after it, while the names stay. Count sizes the arrays indexed by
// key and is itself no key.
enum class Key {
#define ROLLICK_KEY_ENUM(name) name,
    ROLLICK_KEYS(ROLLICK_KEY_ENUM)
#undef ROLLICK_KEY_ENUM
        Count
};

// Buttons of a game controller in SDL's layout (A is the bottom face button).
#define ROLLICK_PAD_BUTTONS(M)                                                                           \
    M(A)                                                                                                 \
    M(B)                                                                                                 \
    M(X)                                                                                                 \
    M(Y) M(Back) M(Guide) M(Start) M(LeftStick) M(RightStick) M(LeftShoulder) M(RightShoulder) M(DpadUp) \
        M(DpadDown) M(DpadLeft) M(DpadRight)

enum class PadButton {
#define ROLLICK_PAD_ENUM(name) name,
    ROLLICK_PAD_BUTTONS(ROLLICK_PAD_ENUM)
#undef ROLLICK_PAD_ENUM
        Count
};

// The order is repeated by hand in the name table of Keys.cpp, so change both together.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// The key must be a real one; Count throws.
std::string_view KeyName(Key key);
// An unknown name gives nullopt, so the caller has to check before using the result.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace engine
