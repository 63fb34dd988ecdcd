#pragma once
// Asking the update server for the newest version, and fetching and starting
// its installer when the user wants it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/WebDownload.h"
#include "settings/logic/UpdateFiles.h"

namespace nx {

inline constexpr const char* kDefaultUpdateBaseUrl = "https://neatrix.example.org/";
// More than any installer of the program will ever be; a size file that
// announces more is not believed.
inline constexpr std::uint64_t kMaxInstallerSize = 64ull * 1024 * 1024;
// The version, size and digest files are a line each.
inline constexpr std::uint64_t kMaxInfoFileSize = 64 * 1024;

// What the settings window lends the check.
class UpdateCheckHost {
public:
  virtual ~UpdateCheckHost() = default;
  virtual int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
                      const std::string& rightCaption, bool showLeft, bool showRight) = 0;
  // The hourglass and the disabled "Check..." button while it runs.
  virtual void SetChecking(bool checking) = 0;
  virtual void SetConnectText(const std::string& text) = 0;
  virtual void ShowProgress(int maximum) = 0;
  virtual void SetProgress(int position) = 0;
  virtual void ProcessMessages() = 0;
  // False when the installer did not start.
  virtual bool StartInstaller(const std::string& path) = 0;
  virtual void EndProgram() = 0;
};

struct UpdatePlaces {
  std::string baseUrl;        // ends in "/"
  std::string programFolder;  // ends in "\"
  std::string programFileName;
  std::string tempFolder;  // ends in "\"
};

class UpdateCheck {
public:
  UpdateCheck(Registry& registry, FileSystem& files, FileRemoval& removal, WebDownload& web, const Clock& clock,
              UpdatePlaces places);

  void StampUpdateCheck();
  // Whole days since the last successful check; a missing stamp becomes now.
  int DaysSinceUpdateCheck();
  // "nxverinfo.txt" into the program folder; false without a connection.
  bool FetchVersionInfo();
  // name from the server's "files/" into folder, at most limit bytes; the
  // program's own name goes to its ".new" file. An earlier file of that name
  // does not survive.
  DownloadResult DownloadFile(const std::string& name, const std::string& folder, std::uint64_t limit,
                              UpdateCheckHost& host);
  // "Check...": ask, compare, and offer the newer version.
  void Run(UpdateCheckHost& host);

private:
  // Every request of the check goes through here: none leaves the base
  // address's scheme, host and port, and none goes out over plain http to
  // another machine.
  DownloadResult Fetch(std::string_view agent, const std::string& name, const std::string& target, std::uint64_t limit,
                       const std::function<void(std::uint64_t)>& onBlock);
  std::optional<std::string> TakeFile(const std::string& path);
  std::optional<std::string> FetchInfoFile(const std::string& name, UpdateCheckHost& host);
  // The file as it lies on disk has exactly this size and digest.
  bool MatchesOnDisk(const std::string& path, std::uint64_t size, const Sha256Digest& digest);
  // True when the program ends to let the installer run.
  bool CheckVersion(UpdateCheckHost& host);
  bool OfferUpdate(int version, UpdateCheckHost& host);
  std::string FileUrl(const std::string& name) const { return places_.baseUrl + "files/" + name; }

  Registry& registry_;
  FileSystem& files_;
  FileRemoval& removal_;
  WebDownload& web_;
  const Clock& clock_;
  UpdatePlaces places_;
};

// The "UpdateBaseUrl" setting when present, else the maker's server; always
// ending in "/".
std::string UpdateBaseUrl(Registry& registry);

}  // namespace nx
