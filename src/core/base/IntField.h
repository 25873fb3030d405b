#pragma once
// An integer field with a lower and an upper bound. Setting brings the value to the nearer
// bound; both bounds 0 means unbounded. A change of value, and only a change, runs the field's
// change rule, whoever set it. Changing a bound never changes the value by itself.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace folio {

class IntField {
public:
    IntField(int lower, int upper, int start) : lower_(lower), upper_(upper), value_(start) {}

    int value() const noexcept { return value_; }
    int lower() const noexcept { return lower_; }
    int upper() const noexcept { return upper_; }
    bool bounded() const noexcept { return !(lower_ == 0 && upper_ == 0); }

    // The value that setting `v` would give.
    int clamp(std::int64_t v) const noexcept
    {
        if (bounded())
            return static_cast<int>(std::clamp<std::int64_t>(v, lower_, std::max(lower_, upper_)));
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // Returns true when the value changed (and the change rule ran).
    bool set(std::int64_t v)
    {
        const int next = clamp(v);
        if (next == value_)
            return false;
        value_ = next;
        if (onChange)
            onChange();
        return true;
    }

    // Puts back a value and bounds recorded earlier (undo, New), running no change rule.
    void restore(int value, int lower, int upper) noexcept
    {
        value_ = value;
        lower_ = lower;
        upper_ = upper;
    }

    void setLower(int lower) noexcept { lower_ = lower; }
    void setUpper(int upper) noexcept { upper_ = upper; }

    std::function<void()> onChange;

private:
    int lower_;
    int upper_;
    int value_;
};

} // namespace folio
