#include "catalog/CatalogLanes.h"

#include "catalog/TwoLanes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace folio {

namespace {

// The work of both lanes and what they hand each other between steps. What a lane writes in a
// step is its own (an element of a per-lane array, or its half of a shared one) until the step ends.
class CatalogLaneWork {
public:
    // A half is read and looked at this many bytes at a time: a catalog of a usual size in one
    // read (smaller pieces, looked at while fresh in the cache, measured slower).
    static constexpr std::size_t kPiece = 8 * 1024 * 1024;

    CatalogLaneWork(char* data, std::size_t size, int fd, std::optional<std::string_view> previous, int fieldsPerRecord,
                    bool sorted, BitGather gather)
        : data_(data), text_(data, size), fd_(fd), previous_(previous),
          fields_(static_cast<std::size_t>(std::max(fieldsPerRecord, 1))), sorted_(sorted), gather_(gather)
    {
    }

    // Step 1: the lane's half is read (from the file, if any), compared with the earlier bytes
    // (if any), and, unless it is those, looked at for line ends.
    void readAndScan(int lane)
    {
        const auto [from, to] = half(lane);
        // A piece at a time. The line ends are looked for once the bytes differ from the earlier
        // ones, from the start of the half.
        same_[lane] = sameSizeAsPrevious();
        bool looking = false;
        for (std::size_t at = from; at < to;) {
            const std::size_t end = std::min(to, at + kPiece);
            if (fd_ >= 0 && !readRange(at, end)) {
                unread_[lane] = true;
                return;
            }
            if (same_[lane])
                same_[lane] = std::memcmp(previous_->data() + at, data_ + at, end - at) == 0;
            if (!same_[lane] && !ends_[lane].ctrlZ) {
                findLineEnds(text_, looking ? at : from, end, ends_[lane]);
                looking = true;
            }
            at = end;
        }
        if (!same_[lane])
            ends_[lane].stop = ends_[lane].ctrlZ ? ends_[lane].stop : to;
        if (lane == 0 && !same_[0])
            countFirstRecords();
    }

    // Step 2, lane 0 alone: whether the read went as it should, where the text ends, and room
    // for the records.
    void plan()
    {
        if (unread_[0] || unread_[1] || (fd_ >= 0 && !atEndOfFile()))
            return;
        if (sameSizeAsPrevious() && same_[0] && same_[1]) {
            outcome_ = TwoLaneRead::Outcome::Same;
            return;
        }
        for (int lane = 0; lane < 2; ++lane) {
            if (same_[lane]) { // the other half differs
                const auto [from, to] = half(lane);
                findLineEnds(text_, from, to, ends_[lane]);
            }
        }
        if (same_[0])
            countFirstRecords();
        if (ends_[0].ctrlZ) {
            textEnd_ = ends_[0].stop;
            ends_[1].crs.clear(); // after the end
        } else {
            textEnd_ = ends_[1].ctrlZ ? ends_[1].stop : text_.size();
        }
        lines_ = {ends_[0].crs.size(), ends_[1].crs.size()};
        // Lane 1's lines, and the line after the last line end, which ends with the text.
        const std::size_t room = records_[0] + (lines_[1] + 1) / fields_ + 1;
        if (sorted_) {
            // The spare is made after the rows' room: made right after the items, spreading the
            // items into it measured up to 1.8 times as slow on this machine.
            items_ = std::make_unique_for_overwrite<NameHead[]>(room);
            starts_.resize(room);
            digits_ = std::make_unique_for_overwrite<std::uint8_t[]>(room);
            spare_ = std::make_unique_for_overwrite<NameHead[]>(room);
            sorter_.emplace(text_.substr(0, textEnd_), items_.get(), spare_.get(), digits_.get(), starts_.data(),
                            records_[0], gather_);
        } else {
            start_.resize(room);
        }
        outcome_ = TwoLaneRead::Outcome::Ordered;
    }

    // Step 3: the records of the lane's lines; lane 1 takes the last line too.
    void makeRecords(int lane)
    {
        if (outcome_ != TwoLaneRead::Outcome::Ordered)
            return;
        if (lane == 0) {
            std::size_t n = 0;
            for (std::size_t k = 0; k < lines_[0]; k += fields_)
                addRecord(n, lineStart(k), ends_[0].crs[k]);
        } else {
            std::size_t n = records_[0];
            const std::size_t last = lines_[0] + lines_[1];
            std::size_t k = (lines_[0] + fields_ - 1) / fields_ * fields_;
            for (; k < last; k += fields_)
                addRecord(n, lineStart(k), ends_[1].crs[k - lines_[0]]);
            if (k == last)
                addRecord(n, lineStart(k), textEnd_);
            records_[1] = n - records_[0];
        }
        if (sorter_)
            sorter_->survey(lane, records_[lane]);
    }

    void spread(int lane)
    {
        if (sorter_)
            sorter_->spread(lane);
    }
    void scatter(int lane)
    {
        if (sorter_)
            sorter_->scatter(lane);
    }
    // Step 6: the names put in order: where the record of each row starts, and how far the rows
    // moved.
    void finish(int lane)
    {
        if (sorter_)
            largestMoveUp_[lane] = sorter_->finish(lane);
    }

    TwoLaneRead result()
    {
        TwoLaneRead read;
        read.outcome = outcome_;
        if (outcome_ != TwoLaneRead::Outcome::Ordered)
            return read;
        const std::size_t count = records_[0] + records_[1];
        CatalogOrder& order = read.order.emplace();
        order.textLength = textEnd_;
        if (sorter_) {
            starts_.resize(count);
            order.starts = std::move(starts_);
            order.passes = std::max(largestMoveUp_[0], largestMoveUp_[1]) + 1;
        } else {
            start_.resize(count);
            order.starts = std::move(start_);
        }
        return read;
    }

    bool sorted() const noexcept { return sorted_; }

private:
    // Lane 0's records: every fields-th of its lines, from its first, that is not empty. Only
    // lane 0's half is looked at (a line's start is looked for after the end of the line before).
    // A line more than two bytes after the CR before it is not empty, whatever follows that CR:
    // the text is looked at only for lines as short as an LF.
    void countFirstRecords()
    {
        const TextPositions& crs = ends_[0].crs;
        for (std::size_t k = 0; k < crs.size(); k += fields_) {
            const bool named = k == 0 ? crs[0] > 0 : crs[k] - crs[k - 1] > 2 || crs[k] > after(crs[k - 1]);
            records_[0] += named ? 1 : 0;
        }
    }

    bool sameSizeAsPrevious() const noexcept { return previous_ && previous_->size() == text_.size(); }

    std::pair<std::size_t, std::size_t> half(int lane) const noexcept
    {
        const std::size_t middle = text_.size() / 2;
        return lane == 0 ? std::pair{std::size_t{0}, middle} : std::pair{middle, text_.size()};
    }

    // Reads the file's bytes [from, to); false if they are not all there.
    bool readRange(std::size_t from, std::size_t to) const
    {
        while (from < to) {
            const ssize_t n = ::pread(fd_, data_ + from, to - from, static_cast<off_t>(from));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            from += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Whether the file ends where its size said.
    bool atEndOfFile() const
    {
        char byte = 0;
        ssize_t n = 0;
        do
            n = ::pread(fd_, &byte, 1, static_cast<off_t>(text_.size()));
        while (n < 0 && errno == EINTR);
        return n == 0;
    }

    // Where line k starts: after the CR that ends line k - 1, and one LF right after that.
    std::size_t lineStart(std::size_t k) const noexcept
    {
        if (k == 0)
            return 0;
        return after(k - 1 < lines_[0] ? ends_[0].crs[k - 1] : ends_[1].crs[k - 1 - lines_[0]]);
    }

    // Where the line after the CR at `cr` starts: past the CR and one LF right after it.
    std::size_t after(std::size_t cr) const noexcept
    {
        const std::size_t next = cr + 1;
        return next < text_.size() && text_[next] == '\n' ? next + 1 : next;
    }

    // A record whose name is the line [start, end), if it is not empty, as record n: the head of its
    // name when the records are put in order, else where it starts.
    void addRecord(std::size_t& n, std::size_t start, std::size_t end)
    {
        if (end <= start)
            return;
        if (sorted_) {
            NameHead& head = items_[n];
            head.record = static_cast<std::uint32_t>(n);
            head.start = static_cast<std::uint32_t>(start);
            takeNameHead(text_, start, end - start, head);
        } else {
            start_[n] = static_cast<std::uint32_t>(start);
        }
        ++n;
    }

    char* data_;
    std::string_view text_;
    int fd_;
    std::optional<std::string_view> previous_;
    std::size_t fields_;
    bool sorted_;
    BitGather gather_;

    std::array<bool, 2> unread_{};
    std::array<bool, 2> same_{};
    std::array<LineEnds, 2> ends_;
    TwoLaneRead::Outcome outcome_ = TwoLaneRead::Outcome::Unread;
    std::size_t textEnd_ = 0;
    std::array<std::size_t, 2> lines_{};
    std::array<std::size_t, 2> records_{};
    std::unique_ptr<NameHead[]> items_;
    TextPositions start_;
    std::unique_ptr<NameHead[]> spare_;
    std::unique_ptr<std::uint8_t[]> digits_;
    std::optional<NameOrderInLanes> sorter_;
    TextPositions starts_;
    std::array<std::int64_t, 2> largestMoveUp_{};
};

TwoLaneRead runLanes(CatalogLaneWork& work, bool threads)
{
    const std::vector<LaneStep> steps = [&] {
        std::vector<LaneStep> list = {
            {[&](int lane) { work.readAndScan(lane); }},
            {[&](int) { work.plan(); }, true},
            {[&](int lane) { work.makeRecords(lane); }},
        };
        if (work.sorted()) {
            list.push_back({[&](int lane) { work.spread(lane); }});
            list.push_back({[&](int lane) { work.scatter(lane); }});
            list.push_back({[&](int lane) { work.finish(lane); }});
        }
        return list;
    }();
    runInTwoLanes(steps, threads);
    return work.result();
}

} // namespace

TwoLaneRead readCatalogInTwoLanes(int fd, char* bytes, std::size_t size, std::optional<std::string_view> previous,
                                  int fieldsPerRecord, bool sorted, bool threads)
{
    if (size > kMaxIndexedText)
        return {};
    CatalogLaneWork work(bytes, size, fd, previous, fieldsPerRecord, sorted, BitGather::Fastest);
    return runLanes(work, threads);
}

CatalogOrder orderCatalogInTwoLanes(std::string_view text, int fieldsPerRecord, bool sorted, bool threads,
                                    BitGather gather)
{
    text = text.substr(0, std::min(text.size(), kMaxIndexedText));
    // The lanes only read the text; the work takes a writable pointer for the file's bytes.
    CatalogLaneWork work(const_cast<char*>(text.data()), text.size(), -1, std::nullopt, fieldsPerRecord, sorted, gather);
    return std::move(*runLanes(work, threads).order);
}

} // namespace folio
