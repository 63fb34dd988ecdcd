#pragma once
// What a reader sees of a web page where no browser engine can show it: the
// page's text without its markup, never running or fetching anything.
#include <string>
#include <string_view>

#include "core/FileSystem.h"

namespace nx {

// The page's bytes as text: UTF-8 when they begin with its byte-order mark,
// the page declares that charset or, declaring none, they are well-formed
// UTF-8; else the system code page.
std::string PageCharacters(std::string_view bytes, const AnsiCodec& codec);

// The readable text of a page (UTF-8): tags, comments, scripts and styles
// left out; block elements and <br> end lines; white space collapsed outside
// <pre>; character references decoded (a few named ones, every numeric one).
// Lines end in "\n"; outside <pre> never more than one empty line in
// a row; none at either end.
std::string ReadablePageText(std::string_view html);

}  // namespace nx
