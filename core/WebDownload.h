#pragma once
// Fetching a file from a web server into a local file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nx {

// The bytes a download reads at a time; its progress moves by as many.
inline constexpr int kDownloadBlock = 8000;

struct DownloadResult {
  bool complete = false;  // a 200 answer whose whole body arrived within the limit
  std::uint64_t bytes = 0;
  // The absolute address a redirect answer named. It is not followed: the
  // caller decides whether to ask there.
  std::string redirect;
};

class WebDownload {
public:
  virtual ~WebDownload() = default;
  // False when the machine cannot go on line at all.
  virtual bool AttemptConnect() = 0;
  // The body goes into a fresh file beside target, which becomes target
  // (replacing one there) only when the download is complete; otherwise it is
  // removed and target is left as it was. A body longer than limit, or
  // announced so, breaks the download off. onBlock gets the bytes received
  // so far after every block.
  virtual DownloadResult Download(std::string_view agent, std::string_view url, std::string_view target,
                                  std::uint64_t limit, const std::function<void(std::uint64_t received)>& onBlock) = 0;
};

}  // namespace nx
