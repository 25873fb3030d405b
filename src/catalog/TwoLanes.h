#pragma once
// Work done in two lanes: a list of steps, each taken by both lanes - the calling thread and a
// helper thread - and each begun only when both lanes have ended the one before. A lane learns what
// the other did in earlier steps, never in the same one.
#include <functional>
#include <span>

namespace folio {

struct LaneStep {
    std::function<void(int lane)> work;
    bool laneZeroOnly = false; // taken by lane 0 alone, while lane 1 waits
};

// Takes the steps in order on two threads, or, when `threads` is false or no helper thread can be
// started, on the calling thread: lane 0, then lane 1, step by step - the same work in an order the
// threads may take too. When a step throws, the later steps are skipped by both lanes, and the
// first exception is thrown on the calling thread once both lanes have stopped.
void runInTwoLanes(std::span<const LaneStep> steps, bool threads = true);

// Whether two lanes can run at the same time on this machine.
bool twoLanesRunTogether();

} // namespace folio
