/*
 * Runs a chain of nested coroutines from its outermost Routine. Promises link parent and child,
 * Tick resumes only the innermost frame, and Settle passes control back up as frames finish.
 */
#include "platform/core/Routine.h"

namespace df {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        // The source is left empty, so exactly one Routine destroys the frame.
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Destroying the outer frame also destroys any nested routine it awaits.
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Leaf() const {
    Handle leaf = handle_;
    while (leaf.promise().child) {
        leaf = leaf.promise().child;
    }
    return leaf;
}

void Routine::Begin(double now) {
    if (Done()) {
        return;
    }
    now_ = now;
    handle_.resume();
    Settle();
}

void Routine::Tick(double now) {
    if (Done()) {
        return;
    }
    Handle leaf = Leaf();
    auto& promise = leaf.promise();
    if (promise.waitsFrame) {
        promise.waitsFrame = false;
    } else if (now < promise.resumeAt) {
        return;
    }
    // Set before resuming, because a wait begun inside reads it: at 10.0, a wait of 0.5 seconds
    // ends at 10.5.
    now_ = now;
    leaf.resume();
    Settle();
}

// A nested routine that has finished hands control back to the one awaiting it.
void Routine::Settle() {
    for (;;) {
        Handle leaf = Leaf();
        if (leaf == handle_ || !leaf.done()) {
            return;
        }
        Handle parent = leaf.promise().parent;
        // Unlinked before the parent runs on, since the parent may then destroy the finished frame
        // and Leaf would follow a dead handle.
        parent.promise().child = {};
        parent.resume();
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = handle_;
    handle_.promise().parent = awaiting;
    return handle_;
}

}  // namespace df
