// The lock count of a component library: every live object and every lock on
// a class object holds one, and the library may unload only at zero.
#pragma once

#include <atomic>
#include <cstdint>

namespace com {

class Module {
public:
    void lock() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    void unlock() noexcept { count_.fetch_sub(1, std::memory_order_acq_rel); }
    std::int32_t lock_count() const noexcept { return count_.load(std::memory_order_acquire); }

private:
    std::atomic<std::int32_t> count_{0};
};

// Holds one lock on a module for the lifetime of its owner.
class ModuleLock {
public:
    explicit ModuleLock(Module& m) noexcept : module_(&m) { module_->lock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { module_->unlock(); }

private:
    Module* module_;
};

} // namespace com
