#pragma once
// Internet shortcuts (".url"): ini-style text files whose section
// "InternetShortcut" holds the address under the key "URL".
#include <string>
#include <string_view>

#include "core/FileSystem.h"

namespace nx {

// The longest address read, as a 2048-character buffer gives it.
inline constexpr size_t kInternetShortcutUrlLimit = 2047;

// The "URL" key of the "InternetShortcut" section of an ini text, as the
// platform's profile reader gives it: names without regard to case, the
// first of a name counting, blanks around names and values dropped, one pair
// of enclosing quotes removed. Empty when it is missing.
std::string InternetShortcutUrl(std::string_view text);

struct InternetShortcutRow {
  std::string name;    // the file name up to the first ".URL", found without regard to case
  std::string url;
  std::string folder;  // with its trailing "\"
  int image = 2;
  bool checked = false;
};

// The favorites row of the file at path; a file that cannot be read gives an
// empty address. The file is in the ANSI code page unless it begins with the
// UTF-8 mark; only its first MiB is read.
InternetShortcutRow ReadInternetShortcut(FileSystem& files, const AnsiCodec& codec, std::string_view path);

}  // namespace nx
