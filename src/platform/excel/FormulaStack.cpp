// The evaluation stack: a region reserved once per thread, with a guard page
// below it, that a context switch (ucontext) moves the computation onto and
// back from. The address sanitizer is told of each switch, so that it keeps
// checking the computation there and unwinds exceptions thrown on it; a
// memory checker run under valgrind is told where the stack lies.
#include "platform/excel/FormulaStack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VERANDEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VERANDEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef VERANDEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define VERANDEL_TELL_VALGRIND 1
#endif

namespace excel::formula {

namespace {

// The reserve of each thread's stack. The deepest formula takes some 8 MB in
// an optimised build and several times that where the address sanitizer
// widens every frame; the reserve is at least twice either, and only the
// pages a computation reaches are ever taken from memory.
#ifdef VERANDEL_ADDRESS_SANITIZER
constexpr std::size_t kStackSize = std::size_t(512) << 20;
#else
constexpr std::size_t kStackSize = std::size_t(64) << 20;
#endif

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// One switch onto the stack and back: what runs, what it threw, and the
// contexts on either side.
struct Switch {
    ucontext_t caller;
    ucontext_t callee;
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

class EvaluationStack {
public:
    EvaluationStack() {
        const std::size_t guard = pageSize();
        void* region = mmap(nullptr, kStackSize + guard, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (region == MAP_FAILED) return;
        // The page below the stack faults at once where a computation would
        // run past it.
        if (mprotect(region, guard, PROT_NONE) != 0) {
            munmap(region, kStackSize + guard);
            return;
        }
        region_ = static_cast<char*>(region);
#ifdef VERANDEL_TELL_VALGRIND
        valgrindId_ = VALGRIND_STACK_REGISTER(bottom(), bottom() + kStackSize);
#endif
    }
    ~EvaluationStack() {
        if (!region_) return;
#ifdef VERANDEL_TELL_VALGRIND
        VALGRIND_STACK_DEREGISTER(valgrindId_);
#endif
        munmap(region_, kStackSize + pageSize());
    }
    EvaluationStack(const EvaluationStack&) = delete;
    EvaluationStack& operator=(const EvaluationStack&) = delete;

    bool usable() const { return region_ != nullptr; }
    bool inUse() const { return inUse_; }

    void run(const std::function<void()>& work) {
        Switch s;
        s.work = &work;
        // The thread's context as it is now (its signal mask among it), to
        // run on the stack.
        if (getcontext(&s.callee) != 0) return work();
        s.callee.uc_stack.ss_sp = bottom();
        s.callee.uc_stack.ss_size = kStackSize;
        s.callee.uc_link = nullptr;
        makecontext(&s.callee, &EvaluationStack::entry, 0);
        current_ = &s;
        inUse_ = true;
#ifdef VERANDEL_ADDRESS_SANITIZER
        // The first frame of the last computation was left by a switch
        // rather than a return, so the sanitizer's marks of it are cleared.
        constexpr std::size_t kTop = 64 << 10;
        __asan_unpoison_memory_region(bottom() + kStackSize - kTop, kTop);
        void* fakeStack = nullptr;
        __sanitizer_start_switch_fiber(&fakeStack, bottom(), kStackSize);
#endif
        swapcontext(&s.caller, &s.callee);
#ifdef VERANDEL_ADDRESS_SANITIZER
        __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
        inUse_ = false;
        current_ = nullptr;
        if (s.failure) std::rethrow_exception(s.failure);
    }

    EvaluationStackUse use() const {
        if (!region_) return {};
        // The pages a computation reached are in memory; the deepest of them
        // is the most any computation used.
        const std::size_t page = pageSize(), pages = kStackSize / page;
        std::vector<unsigned char> resident(pages);
        if (mincore(bottom(), kStackSize, resident.data()) != 0) return {kStackSize, 0};
        std::size_t first = 0;
        while (first < pages && !(resident[first] & 1)) ++first;
        return {kStackSize, (pages - first) * page};
    }

private:
    char* bottom() const { return region_ + pageSize(); }

    // The computation's first frame on the stack: it runs the work, keeps
    // what it threw (an exception cannot unwind past this frame), and
    // switches back. The switch is never resumed: the next run starts the
    // stack afresh.
    static void entry() {
        Switch& s = *current_;
#ifdef VERANDEL_ADDRESS_SANITIZER
        __sanitizer_finish_switch_fiber(nullptr, &s.callerBottom, &s.callerSize);
#endif
        try {
            (*s.work)();
        } catch (...) {
            s.failure = std::current_exception();
        }
#ifdef VERANDEL_ADDRESS_SANITIZER
        __sanitizer_start_switch_fiber(nullptr, s.callerBottom, s.callerSize);
#endif
        setcontext(&s.caller);
    }

    char* region_ = nullptr;
    bool inUse_ = false;
#ifdef VERANDEL_TELL_VALGRIND
    unsigned valgrindId_ = 0;
#endif
    static thread_local Switch* current_;
};

thread_local Switch* EvaluationStack::current_ = nullptr;

EvaluationStack& stack() {
    thread_local EvaluationStack own;
    return own;
}

}  // namespace

void onEvaluationStack(const std::function<void()>& work) {
    EvaluationStack& s = stack();
    if (s.inUse() || !s.usable()) return work();
    s.run(work);
}

EvaluationStackUse evaluationStackUse() { return stack().use(); }

}  // namespace excel::formula
