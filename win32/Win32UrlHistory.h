#pragma once
// The URL history object of the shell (IUrlHistoryStg2).
#include "core/UrlHistory.h"

namespace nx {

class Win32UrlHistory : public UrlHistory {
public:
  bool Clear() override;
};

}  // namespace nx
