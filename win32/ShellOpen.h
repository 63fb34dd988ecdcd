#pragma once
// Opening a file or a web address the way the shell does with its "open" verb.
#include <string>

namespace nx {

// False when the shell could not open it.
bool ShellOpen(const std::string& target);

}  // namespace nx
