#pragma once
// The platform's question box, answered with the program's own words for yes
// and no: the box's own buttons speak the system's language, which need not
// be the one the program runs in.
#include <windows.h>

#include <string>

namespace nx {

// True when the first button was pressed.
bool AskQuestionBox(HWND owner, const std::string& text, const std::string& caption, const std::string& yes,
                    const std::string& no);

}  // namespace nx
