#pragma once
// Fetching a file from a web server into a local file.
#include <cstdint>
#include <functional>
#include <string_view>

namespace nx {

// The bytes a download reads at a time; its progress moves by as many.
inline constexpr int kDownloadBlock = 8000;

struct DownloadResult {
  bool complete = false;  // a 200 answer whose whole body arrived
  std::uint64_t bytes = 0;
};

class WebDownload {
public:
  virtual ~WebDownload() = default;
  // False when the machine cannot go on line at all.
  virtual bool AttemptConnect() = 0;
  // The body goes into a fresh file beside target, which becomes target
  // (replacing one there) only when the download is complete; otherwise it is
  // removed and target is left as it was. onBlock gets the bytes received so
  // far after every block.
  virtual DownloadResult Download(std::string_view agent, std::string_view url, std::string_view target,
                                  const std::function<void(std::uint64_t received)>& onBlock) = 0;
};

}  // namespace nx
