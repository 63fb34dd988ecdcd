#pragma once
// The Wine tests empty the recycle bin and remove settings and files, so they
// run only in the test prefix of their own build tree.
#include <optional>
#include <string>

namespace nx::test {

// Why this program is not in that prefix: not under Wine, or drive C: is not
// BUILD\wine\prefix-test\drive_c, BUILD being the tree that holds the program
// in BUILD\windows\FOLDER\. nullopt when it is.
std::optional<std::string> OutsideTestPrefix();

}  // namespace nx::test
