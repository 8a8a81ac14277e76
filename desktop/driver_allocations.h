#pragma once
// The GL driver keeps some of what it allocates (its context, compiled shader variants)
// until the process ends. Under the leak checker that would read as a leak of ours, so
// calls into the driver run inside this scope, where the checker looks away. Builds
// without the address sanitizer get an empty scope.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace desk {

class DriverAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  DriverAllocations() {}  // user-provided: a scope object, not an unused variable
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace desk
