#pragma once
// A time bound over a piece of a test: a call that never returns (an
// endless loop) fails the test program, naming the case, instead of hanging
// the suite.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

// One watchdog thread for the test program: while a bound is armed, it
// waits for the bound to be lifted; when its deadline passes first, the
// program ends at once with a failure that names the case (the looping call
// runs on the test's own thread, which cannot be stopped otherwise). The
// work stays on the test's thread, so windows may be shown.
class Watchdog {
public:
    static Watchdog& instance() {
        static Watchdog* const watchdog = new Watchdog;  // lives as long as the program
        return *watchdog;
    }
    void arm(double seconds, std::string what) {
        std::lock_guard lock(mutex_);
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        seconds_ = seconds;
        what_ = std::move(what);
        armed_ = true;
        cv_.notify_one();
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        cv_.notify_one();
    }

private:
    using Clock = std::chrono::steady_clock;
    Watchdog() { std::thread([this] { watch(); }).detach(); }
    void watch() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!armed_) {
                cv_.wait(lock);
                continue;
            }
            cv_.wait_until(lock, deadline_);
            if (armed_ && Clock::now() >= deadline_) {
                std::fprintf(stderr, "FAILED: %s did not finish within %.0f seconds\n", what_.c_str(), seconds_);
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    bool armed_ = false;
    Clock::time_point deadline_;
    double seconds_ = 0;
    std::string what_;
};

// The bound armed while it lives (bounds do not nest).
class TimeBound {
public:
    TimeBound(double seconds, std::string what) { Watchdog::instance().arm(seconds, std::move(what)); }
    ~TimeBound() { Watchdog::instance().disarm(); }
    TimeBound(const TimeBound&) = delete;
    TimeBound& operator=(const TimeBound&) = delete;
};

// `work()` under a time bound of `seconds`.
template <class Work>
auto withinSeconds(double seconds, const std::string& what, Work&& work) -> decltype(work()) {
    TimeBound bound(seconds, what);
    return work();
}

}  // namespace testing_support
