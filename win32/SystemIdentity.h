#pragma once
// Who and what the program runs on, as the platform reports it.
#include <string>

namespace nx {

// WindowsVersionName of the running system; empty on every version from
// Vista on.
std::string SystemWindowsVersionName();
// The logged-on user's name; empty when the platform gives none.
std::string LogonUserName();

}  // namespace nx
