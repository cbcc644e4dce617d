#pragma once
// The stack formulas are computed on. A formula nests calls 64 deep, and
// names chain 64 deep, each with a text nested as deep: the deepest formula
// a file can hold calls thousands of functions inside each other, more than
// the stack of the thread that asks (8 MB for the program's, often less for
// others) holds with room to spare. Each thread therefore computes its
// formulas on a stack of its own, reserved once and taken up page by page
// only as deep as computations go.

#include <cstddef>
#include <functional>

namespace excel::formula {

// Runs work on this thread's evaluation stack and returns when it is done;
// an exception it throws is thrown again here. Work asked for while the
// thread is already on that stack runs at once, where it is. Where no such
// stack can be had (the address space is exhausted), work runs on the
// thread's own stack.
void onEvaluationStack(const std::function<void()>& work);

// This thread's evaluation stack: its size, and the most of it any
// computation on this thread has used so far.
struct EvaluationStackUse {
    std::size_t size = 0;
    std::size_t deepest = 0;
};
EvaluationStackUse evaluationStackUse();

}  // namespace excel::formula
