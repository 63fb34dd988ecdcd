// Fuzzes the update address rules with any address text: an address with an
// origin keeps it when a path is added, and plain http is trusted only on
// this machine's loopback names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/logic/UpdateAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::optional<nx::WebOrigin> origin = nx::OriginOf(url);
  if (nx::SameOrigin(url, url + "/files/nxsize.txt") != origin.has_value()) std::abort();
  if (!origin) {
    if (nx::IsTrustedUpdateBase(url)) std::abort();
    return 0;
  }
  if (origin->host.empty() || origin->port < 1 || origin->port > 65535) std::abort();
  if (origin->host.find_first_of("@\\/?# ") != std::string::npos) std::abort();
  const bool loopback = origin->host == "127.0.0.1" || origin->host == "localhost" || origin->host == "[::1]";
  if (nx::IsTrustedUpdateBase(url) != (origin->scheme == "https" || loopback)) std::abort();
  return 0;
}
