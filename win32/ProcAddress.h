#pragma once
// A function that only some systems export, looked up at run time.
#include <windows.h>

namespace nx {

// Fn is the function's real type, which the caller vouches for; null when the
// module lacks it. GetProcAddress's own type fits no function, so the address
// passes through the generic function pointer type on its way.
template <typename Fn>
Fn ProcAddress(HMODULE module, const char* name) {
  using Generic = void (*)();
  return reinterpret_cast<Fn>(reinterpret_cast<Generic>(GetProcAddress(module, name)));
}

}  // namespace nx
