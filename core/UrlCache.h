#pragma once
// The platform's URL cache: Internet Explorer's cached files and its cookies.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nx {

struct UrlCacheEntry {
  std::string url, localFile;
  std::uint64_t size = 0;  // as the cache reports it
  // Local time in file-time ticks; 0 when the cache holds none.
  std::uint64_t lastModified = 0, expires = 0;
};

class UrlCache {
public:
  virtual ~UrlCache() = default;
  // The entries the cache finds for the URL search pattern ("" for the
  // cached files, "Cookie:" for the cookies), in its order. Nothing when the
  // cache cannot be reached.
  virtual void Enumerate(std::string_view pattern, const std::function<void(const UrlCacheEntry&)>& onEntry) = 0;
  virtual bool Delete(std::string_view url) = 0;
};

}  // namespace nx
