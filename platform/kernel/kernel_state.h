// What the kernel part of the platform keeps between calls.
#pragma once

namespace platform::kernel {

struct KernelState {};

}  // namespace platform::kernel
