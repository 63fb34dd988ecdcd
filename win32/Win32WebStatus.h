#pragma once
// The status of a web address through WinInet, within a few seconds.
#include "core/WebStatus.h"

namespace nx {

class Win32WebStatus : public WebStatus {
public:
  std::string StatusCode(std::string_view url) override;
};

}  // namespace nx
