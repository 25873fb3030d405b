#pragma once
// The bytes of a file as read: room is made without filling it first, so reading a large file
// writes each of its bytes once.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace folio {

class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(std::string_view bytes) { assign(bytes); }

    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    char* data() noexcept { return data_.get(); }
    const char* data() const noexcept { return data_.get(); }
    std::string_view view() const noexcept { return {data_.get(), size_}; }

    // Room for `capacity` bytes at least; the bytes so far are kept.
    void reserve(std::size_t capacity)
    {
        if (capacity <= capacity_)
            return;
        auto room = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(room.get(), data_.get(), size_);
        data_ = std::move(room);
        capacity_ = capacity;
    }
    // The first `size` bytes of the room (at most its capacity) are the bytes.
    void setSize(std::size_t size) noexcept { size_ = std::min(size, capacity_); }
    void assign(std::string_view bytes)
    {
        size_ = 0;
        reserve(bytes.size());
        if (!bytes.empty())
            std::memcpy(data_.get(), bytes.data(), bytes.size());
        size_ = bytes.size();
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace folio
