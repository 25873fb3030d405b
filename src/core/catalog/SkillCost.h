#pragma once
// The skill cost rule: the skill points that raising a skill from its free level to a level
// costs, the sum of the whole numbers freeLevel + 1 .. level; 0 when level is not above the free
// level. With free level 0, levels 1 to 10 cost 1, 3, 6, 10, 15, 21, 28, 36, 45, 55.
#include <cstdint>

namespace folio {

constexpr std::int64_t skillCost(int level, int freeLevel) noexcept
{
    if (level <= freeLevel)
        return 0;
    const std::int64_t l = level, f = freeLevel;
    return (l - f) * (l + f + 1) / 2;
}

} // namespace folio
