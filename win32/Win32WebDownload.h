#pragma once
// Downloads through WinInet, each read bounded in time. Redirects are
// reported, never followed.
#include "core/WebDownload.h"

namespace nx {

class Win32WebDownload : public WebDownload {
public:
  bool AttemptConnect() override;
  DownloadResult Download(std::string_view agent, std::string_view url, std::string_view target, std::uint64_t limit,
                          const std::function<void(std::uint64_t received)>& onBlock) override;
};

}  // namespace nx
