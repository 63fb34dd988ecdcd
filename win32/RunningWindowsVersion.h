#pragma once
#include <string>

namespace nx {

// WindowsVersionName of the system the program runs on, as the kernel
// reports it: the usual call answers the newest version the manifest names.
std::string RunningWindowsVersionName();

}  // namespace nx
