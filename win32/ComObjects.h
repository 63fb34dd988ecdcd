#pragma once
// COM for the length of one call, and interface pointers released on leaving.
#include <objbase.h>

namespace nx {

// Whatever the thread had before, it has again afterwards.
class ComScope {
public:
  ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (initialized_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

private:
  bool initialized_;
};

template <class Interface>
struct Released {
  Interface* pointer = nullptr;
  ~Released() {
    if (pointer) pointer->Release();
  }
  Interface* operator->() const { return pointer; }
};

}  // namespace nx
