#pragma once
// Every allocation of the program is counted: the bytes held now and the most held at once since
// the peak was last set. Each block carries the size it was asked for in a header of its own,
// ahead of what the program gets. The header replaces the global operator new and delete: it is
// included by one file of a program only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace folio::test {

inline std::int64_t liveBytes = 0;
inline std::int64_t peakBytes = 0;

namespace counting {

constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, &size, sizeof size);
    liveBytes += static_cast<std::int64_t>(size);
    peakBytes = std::max(peakBytes, liveBytes);
    return block + kHeader;
}

inline void release(void* p) noexcept
{
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    liveBytes -= static_cast<std::int64_t>(size);
    std::free(block);
}

} // namespace counting
} // namespace folio::test

void* operator new(std::size_t size)
{
    return folio::test::counting::allocate(size);
}
void* operator new[](std::size_t size)
{
    return folio::test::counting::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return folio::test::counting::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    folio::test::counting::release(p);
}
void operator delete[](void* p) noexcept
{
    folio::test::counting::release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    folio::test::counting::release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    folio::test::counting::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    folio::test::counting::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    folio::test::counting::release(p);
}
