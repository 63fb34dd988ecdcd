#pragma once
// The pages the advanced settings window can open on.

namespace nx {

enum class AdvancedPage { Default = -1, TemporaryFiles = 0, Cookies = 2, DuplicateFiles = 3, Cache = 4, Keyword = 5 };

}  // namespace nx
