#pragma once
// The URL cache through WinInet, whose functions are looked up in
// wininet.dll when first needed.
#include "core/UrlCache.h"

namespace nx {

class Win32UrlCache : public UrlCache {
public:
  void Enumerate(std::string_view pattern, const std::function<void(const UrlCacheEntry&)>& onEntry) override;
  bool Delete(std::string_view url) override;
};

}  // namespace nx
