#pragma once
// Reading a large catalog file in two lanes (see TwoLanes.h): each lane reads half of the file and
// finds its line ends, then makes the records of its half, and the names are put in order with
// the work shared out between the lanes. The table, its selection and the progress calls come out
// exactly as from the reader that takes the file record by record.
#include "catalog/CatalogRecords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// Files smaller than this are read in one lane: for them a second thread costs more than it saves.
constexpr std::size_t kTwoLaneCatalogBytes = 1024 * 1024;

struct TwoLaneRead {
    enum class Outcome {
        Unread,  // the file did not read as its size said (it changed, or a read failed): read it again
        Same,    // its bytes are those of `previous`
        Ordered, // read, its records found and ordered
    };
    Outcome outcome = Outcome::Unread;
    std::optional<CatalogOrder> order; // when Ordered
};

// Reads the `size` bytes of the open regular file `fd` into `bytes` (room for `size` bytes) in two
// lanes, each half with pread; compares them with `previous` (if any); and unless they are those
// bytes, finds the records of a catalog of `fieldsPerRecord` fields and orders them by name when
// `sorted`. `threads` false takes both lanes on the calling thread. The file's offset is not moved.
TwoLaneRead readCatalogInTwoLanes(int fd, char* bytes, std::size_t size, std::optional<std::string_view> previous,
                                  int fieldsPerRecord, bool sorted, bool threads = true);

// The same work on bytes already in memory: the records of `text` in the order of the table's rows.
CatalogOrder orderCatalogInTwoLanes(std::string_view text, int fieldsPerRecord, bool sorted, bool threads = true,
                                    BitGather gather = BitGather::Fastest);

} // namespace folio
