#pragma once
// The program's version, as the update check compares it and the About box
// shows it.
#include <string>

namespace nx {

inline constexpr int kProgramVersion = 2512;

// "2512" -> "2.5.1.2": every decimal digit, joined with dots.
std::string VersionText(int version);

}  // namespace nx
