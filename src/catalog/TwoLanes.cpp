#include "catalog/TwoLanes.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace folio {

namespace {

// Where the two lanes wait for each other between steps. The lane that comes first spins briefly
// before it sleeps: the other is often only a few microseconds behind. Not longer: where the other
// lane's thread waits for the processor that the spinning one holds, spinning only delays it.
class Meeting {
public:
    void arriveAndWait()
    {
        const unsigned round = round_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) == 1) {
            arrived_.store(0, std::memory_order_relaxed);
            round_.store(round + 1, std::memory_order_release);
            round_.notify_one();
            return;
        }
        for (int spin = 0; spin < kSpins; ++spin) {
            if (round_.load(std::memory_order_acquire) != round)
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        round_.wait(round, std::memory_order_acquire);
    }

private:
    // A few microseconds of spinning.
    static constexpr int kSpins = 1000;
    std::atomic<unsigned> arrived_{0};
    std::atomic<unsigned> round_{0};
};

// What both lanes share while they run.
struct LaneState {
    std::span<const LaneStep> steps;
    Meeting meet;
    std::atomic<bool> failed{false};
    std::exception_ptr failure[2];

    void take(int lane, const LaneStep& step)
    {
        if (failed.load(std::memory_order_relaxed) || (step.laneZeroOnly && lane != 0))
            return;
        try {
            step.work(lane);
        } catch (...) {
            failure[lane] = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    }

    void runLane(int lane)
    {
        for (const LaneStep& step : steps) {
            take(lane, step);
            meet.arriveAndWait();
        }
    }
};

} // namespace

bool twoLanesRunTogether()
{
    // Asked once: the answer is read from the system on every call (some 10 us here).
    static const bool together = std::thread::hardware_concurrency() >= 2;
    return together;
}

void runInTwoLanes(std::span<const LaneStep> steps, bool threads)
{
    LaneState state;
    state.steps = steps;
    std::thread helper;
    if (threads) {
        try {
            helper = std::thread([&state] { state.runLane(1); });
        } catch (const std::system_error&) {
            // No thread to be had: both lanes on this one.
        }
    }
    if (helper.joinable()) {
        state.runLane(0);
        helper.join();
    } else {
        for (const LaneStep& step : steps) {
            state.take(0, step);
            state.take(1, step);
        }
    }
    for (const std::exception_ptr& failure : state.failure)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace folio
