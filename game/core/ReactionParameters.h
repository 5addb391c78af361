/*
 * Typed values that reaction conditions are tested against. A BoxedValue carries a value into a
 * store or a comparison, and each concrete parameter class accepts only its own type from it, with
 * no conversion between bool, int and float. SetValue stores, IsValueEqual compares with what is
 * stored, and IsPass answers a condition.
 */
#pragma once

#include <variant>

namespace game {
enum class ParameterType { Boolean = 0, Trigger = 1, Float = 2, Integer = 3 };
// Each value suits one parameter class: the two Boolean ones BooleanParameter, Trigger only
// TriggerParameter, the Float and Integer ones their namesakes. Used on another class, the
// condition does not pass.
enum class CompareType {
    BooleanTrue = 0,
    BooleanFalse = 1,
    Trigger = 2,
    FloatGreater = 3,
    FloatLess = 4,
    IntegerEqual = 5,
    IntegerNotEqual = 6,
    IntegerGreater = 7,
    IntegerLess = 8,
};

// A boxed parameter value: absent, a bool, a 32-bit int or a float.
using BoxedValue = std::variant<std::monostate, bool, int, float>;

// Ids of the parameters the system uses (7 is not used).
struct Parameter {
    static constexpr int OnGroundState = 0;
    static constexpr int JumpKey = 1;
    static constexpr int MoveKey = 2;
    static constexpr int LimitHorozitalSpeed = 3;
    static constexpr int BallAboveElement = 4;
    static constexpr int BallDontCanMove = 5;
    static constexpr int BallHurt = 6;
    static constexpr int BallDie = 8;
    static constexpr int BallPush = 9;
    static constexpr int BallKill = 10;
    static constexpr int LimitJumpSpeed = 11;
    static constexpr int CutScene = 12;
    static constexpr int BallInWater = 13;
    static constexpr int BallFlyToFinish = 14;
};

// A condition compares the parameter's current value (left) with the condition's stored value (right).
class BaseParameter {
public:
    explicit BaseParameter(ParameterType type) : paraType(type) {}
    virtual ~BaseParameter() = default;
    // The base ignores writes, is equal to nothing and passes no condition, so a subclass that
    // lacks an override stays inert.
    virtual void SetValue(const BoxedValue& value) { (void)value; }
    virtual bool IsValueEqual(const BoxedValue& value) const {
        (void)value;
        return false;
    }
    virtual bool IsPass(CompareType compareType, const BoxedValue& value) const {
        (void)compareType;
        (void)value;
        return false;
    }

    // The controller finds the triggers to reset by this field, so it must match the class.
    ParameterType paraType;
};

class BooleanParameter : public BaseParameter {
public:
    BooleanParameter() : BaseParameter(ParameterType::Boolean) {}
    void SetValue(const BoxedValue& value) override {
        // An absent value resets to false; a value of another type leaves the old one in place.
        if (std::holds_alternative<std::monostate>(value))
            _value = false;
        else if (const bool* b = std::get_if<bool>(&value))
            _value = *b;
    }
    // An absent value is never equal, even to a stored false, so writing one through
    // SetParameterValue still causes a re-check.
    bool IsValueEqual(const BoxedValue& value) const override {
        const bool* b = std::get_if<bool>(&value);
        return b && *b == _value;
    }
    // The condition's own value is unused: the compare type alone says which state is wanted.
    bool IsPass(CompareType compareType, const BoxedValue&) const override {
        if (compareType == CompareType::BooleanTrue) return _value;
        if (compareType == CompareType::BooleanFalse) return !_value;
        return false;
    }
    bool _value = false;

protected:
    // Lets a subclass reuse the bool storage while reporting its own type.
    explicit BooleanParameter(ParameterType type) : BaseParameter(type) {}
};

class TriggerParameter : public BooleanParameter {
public:
    TriggerParameter() : BooleanParameter(ParameterType::Trigger) {}
    // A condition with BooleanTrue does not pass on a trigger, even while the trigger is set.
    bool IsPass(CompareType compareType, const BoxedValue&) const override {
        return compareType == CompareType::Trigger && _value;
    }
};

class FloatParameter : public BaseParameter {
public:
    FloatParameter() : BaseParameter(ParameterType::Float) {}
    void SetValue(const BoxedValue& value) override {
        if (std::holds_alternative<std::monostate>(value))
            _value = 0;
        else if (const float* f = std::get_if<float>(&value))
            _value = *f;
    }
    bool IsValueEqual(const BoxedValue& value) const override {
        const float* f = std::get_if<float>(&value);
        // The comparison is exact: the smallest change counts, and a NaN is not equal even to
        // itself.
        return f && *f == _value;
    }
    bool IsPass(CompareType compareType, const BoxedValue& value) const override {
        // The right side must be boxed as a float: an int 3 is not converted, and the condition
        // fails.
        const float* f = std::get_if<float>(&value);
        if (!f) return false;
        // Both tests are strict: with 2.0 stored and 2.0 in the condition, neither passes.
        if (compareType == CompareType::FloatGreater) return _value > *f;
        if (compareType == CompareType::FloatLess) return _value < *f;
        return false;
    }
    float _value = 0;
};

class IntegerParameter : public BaseParameter {
public:
    IntegerParameter() : BaseParameter(ParameterType::Integer) {}
    void SetValue(const BoxedValue& value) override {
        if (std::holds_alternative<std::monostate>(value))
            _value = 0;
        else if (const int* i = std::get_if<int>(&value))
            _value = *i;
    }
    bool IsValueEqual(const BoxedValue& value) const override {
        const int* i = std::get_if<int>(&value);
        return i && *i == _value;
    }
    bool IsPass(CompareType compareType, const BoxedValue& value) const override {
        const int* i = std::get_if<int>(&value);
        // Without an int on the right no test passes, IntegerNotEqual included.
        if (!i) return false;
        switch (compareType) {
            case CompareType::IntegerEqual:
                return _value == *i;
            case CompareType::IntegerNotEqual:
                return _value != *i;
            case CompareType::IntegerGreater:
                return _value > *i;
            case CompareType::IntegerLess:
                return _value < *i;
            default:
                return false;
        }
    }
    int _value = 0;
};

}  // namespace game
