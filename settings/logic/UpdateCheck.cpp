/*
 * Carries out the "Check..." flow. After the user agrees, it fetches a four-digit version file and
 * compares it with kProgramVersion. When the server is newer, it fetches the announced size and
 * SHA-256 digest, downloads the installer, checks the file on disk, starts it and ends the
 * program. Every request goes through Fetch, which re-checks each address, redirects included,
 * against the base address's origin and IsTrustedUpdateBase. Downloaded text files are read once
 * through TakeFile and deleted. A registry stamp written on each answered check feeds the day
 * count shown afterwards.
 */
#include "settings/logic/UpdateCheck.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/ProgramVersion.h"
#include "services/SettingsStore.h"
#include "settings/logic/UpdateAddress.h"

namespace nx {
namespace {

constexpr const char* kStampName = "LastUpdateCheck";
constexpr const char* kVersionFile = "nxverinfo.txt";
constexpr const char* kSizeFile = "nxsize.txt";
constexpr const char* kDigestFile = "nxsha256.txt";
// Enough for a server that moves its files within itself.
constexpr int kMaxRedirects = 5;

// "Neatrix.exe" -> "Neatrix.new"
std::string WithNewExtension(const std::string& path) {
  // The last "." or "\" is found. Only a dot cuts the path, so a dot that lies only in a folder
  // name is kept: "C:\a.b\prog" gives "C:\a.b\prog.new".
  const size_t dot = path.find_last_of(".\\");
  return (dot != std::string::npos && path[dot] == '.' ? path.substr(0, dot) : path) + ".new";
}

std::string UpdateVersionText(int version) {
  return FormatText(Text(Str::UpdateVersion), {VersionText(version)});
}

void ShowMessage(UpdateCheckHost& host, const std::string& text) {
  host.ShowMsg(Text(Str::MessageCaption), text, "", Text(Str::DialogOk), false, true);
}

}  // namespace

UpdateCheck::UpdateCheck(Registry& registry, FileSystem& files, FileRemoval& removal, WebDownload& web,
                         const Clock& clock, UpdatePlaces places)
    : registry_(registry), files_(files), removal_(removal), web_(web), clock_(clock), places_(std::move(places)) {}

// The stamp is written only into an existing settings key, never one created here.
void UpdateCheck::StampUpdateCheck() {
  if (auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
    WriteDateTime(*key, kStampName, clock_.Now());
}

// The date difference is truncated, so 1.9 becomes 1. A missing stamp is written as now and read
// back, giving 0; a missing key also gives 0.
int UpdateCheck::DaysSinceUpdateCheck() {
  auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  if (!key) return 0;
  const DateTime now = clock_.Now();
  std::optional<DateTime> stamp = ReadDateTime(*key, kStampName);
  if (!stamp) {
    WriteDateTime(*key, kStampName, now);
    stamp = ReadDateTime(*key, kStampName);
  }
  return stamp ? static_cast<int>(std::trunc(now - *stamp)) : 0;
}

bool UpdateCheck::FetchVersionInfo() {
  if (!web_.AttemptConnect()) return false;
  // An answer left from an earlier check must not pass for this one.
  const std::string path = places_.programFolder + kVersionFile;
  removal_.RemoveFile(path);
  // The download result is ignored; CheckVersion finds out whether the file arrived by trying to
  // take it.
  Fetch("Neatrix!", kVersionFile, path, kMaxInfoFileSize, [](std::uint64_t) {});
  return true;
}

DownloadResult UpdateCheck::DownloadFile(const std::string& name, const std::string& folder, std::uint64_t limit,
                                         UpdateCheckHost& host) {
  host.SetConnectText("0");
  if (!web_.AttemptConnect()) return {};
  // The program's own name is compared ignoring case. That download goes to the ".new" path and
  // leaves the existing file in place.
  const bool own = EqualsIgnoreCaseAscii(name, places_.programFileName);
  const std::string path = folder + name, aside = path + ".dltemp";
  // An existing file of that name is moved aside to ".dltemp" first. A ".dltemp" left over from an
  // earlier run is removed so the rename has room.
  if (!own && files_.FileExists(path)) {
    removal_.RemoveFile(aside);
    removal_.RenameFile(path, aside);
  }
  int position = 0;
  const DownloadResult result =
      Fetch("Neatrix! AutoDownload", name, own ? WithNewExtension(path) : path, limit, [&](std::uint64_t received) {
        host.SetConnectText(FormatText(Text(Str::UpdateBytes), {GroupedByThrees(received)}));
        // The bar moves a fixed kDownloadBlock per callback; the byte count received only feeds
        // the text.
        position += kDownloadBlock;
        host.SetProgress(position);
        // Lets the window handle its messages between blocks while the download runs.
        host.ProcessMessages();
      });
  // The moved-aside file is deleted whether or not the download completed.
  if (!own) removal_.RemoveFile(aside);
  return result;
}

DownloadResult UpdateCheck::Fetch(std::string_view agent, const std::string& name, const std::string& target,
                                  std::uint64_t limit, const std::function<void(std::uint64_t)>& onBlock) {
  std::string url = FileUrl(name);
  // Hop 0 is the first request, so at most kMaxRedirects plus one requests go out. An address that
  // fails either test, or a redirect after the last hop, ends the loop with a default
  // DownloadResult.
  for (int hop = 0; hop <= kMaxRedirects && IsTrustedUpdateBase(url) && SameOrigin(url, places_.baseUrl); ++hop) {
    DownloadResult result = web_.Download(agent, url, target, limit, onBlock);
    if (result.redirect.empty()) return result;
    url = std::move(result.redirect);
  }
  return {};
}

std::optional<std::string> UpdateCheck::TakeFile(const std::string& path) {
  if (!files_.FileExists(path)) return std::nullopt;
  // At most 4096 bytes are read. The file is removed whether or not the read succeeded.
  std::optional<std::string> bytes = files_.ReadFile(path, 4096);
  removal_.RemoveFile(path);
  return bytes;
}

std::optional<std::string> UpdateCheck::FetchInfoFile(const std::string& name, UpdateCheckHost& host) {
  // Info files go to the temp folder, limited to kMaxInfoFileSize; an incomplete download gives
  // nullopt.
  if (!DownloadFile(name, places_.tempFolder, kMaxInfoFileSize, host).complete) return std::nullopt;
  return TakeFile(places_.tempFolder + name);
}

bool UpdateCheck::MatchesOnDisk(const std::string& path, std::uint64_t size, const Sha256Digest& digest) {
  const std::unique_ptr<FileReader> reader = files_.OpenForReading(path);
  if (!reader) return false;
  Sha256 sha;
  std::uint64_t total = 0;
  std::vector<char> block(64 * 1024);
  // Reading stops as soon as the running total passes size, so an oversized file is not hashed to
  // its end.
  while (const size_t got = reader->Read(block.data(), block.size())) {
    total += got;
    if (total > size) return false;
    sha.Add({block.data(), got});
  }
  return total == size && sha.Finish() == digest;
}

void UpdateCheck::Run(UpdateCheckHost& host) {
  // A result of 2 is the right-hand button, No.
  if (host.ShowMsg(Text(Str::UpdateCheckCaption), Text(Str::UpdateConnectQuestion), Text(Str::DialogYes),
                   Text(Str::DialogNo), true, true) == 2)
    return;
  host.SetChecking(true);
  host.SetConnectText(Text(Str::UpdateConnecting));
  host.ProcessMessages();
  // The base address is tested before any connection is attempted. An http address to another
  // machine is reported together with the address.
  if (!IsTrustedUpdateBase(places_.baseUrl))
    ShowMessage(host, FormatText(Text(Str::UpdateInsecureAddress), {places_.baseUrl}));
  else if (CheckVersion(host))
    return;
  host.SetChecking(false);
  host.SetConnectText(FormatText(Text(Str::UpdateDaysSinceCheck), {std::to_string(DaysSinceUpdateCheck())}));
}

// An older server version shows nothing and writes no stamp. An equal version is reported and
// stamped. A newer version is stamped before the question, so declining still counts as a check.
bool UpdateCheck::CheckVersion(UpdateCheckHost& host) {
  std::optional<int> version;
  if (FetchVersionInfo())
    if (std::optional<std::string> bytes = TakeFile(places_.programFolder + kVersionFile))
      version = ParseVersionInfo(*bytes);
  if (!version) {
    ShowMessage(host, Text(Str::UpdateCheckFailed));
  } else if (*version == kProgramVersion) {
    ShowMessage(host, Text(Str::UpdateLatest));
    StampUpdateCheck();
  } else if (*version > kProgramVersion) {
    StampUpdateCheck();
    const std::string question =
        FormatText(Text(Str::UpdateAvailable),
                   {UpdateVersionText(kProgramVersion), UpdateVersionText(*version), Text(Str::MakerUrl)});
    if (host.ShowMsg(Text(Str::UpdateAvailableCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true,
                     true) != 2)
      return OfferUpdate(*version, host);
  }
  return false;
}

bool UpdateCheck::OfferUpdate(int version, UpdateCheckHost& host) {
  const std::string name = InstallerName(version), installer = places_.tempFolder + name;
  std::optional<std::uint64_t> size;
  std::optional<Sha256Digest> digest;
  if (std::optional<std::string> bytes = FetchInfoFile(kSizeFile, host)) size = ParseSizeInfo(*bytes);
  // The digest is fetched only for a size from 1 to kMaxInstallerSize. Otherwise digest stays
  // empty and the offer ends as not verified.
  if (size && *size > 0 && *size <= kMaxInstallerSize)
    if (std::optional<std::string> bytes = FetchInfoFile(kDigestFile, host)) digest = ParseSha256Info(*bytes);
  bool verified = false;
  if (digest) {
    // The size is at most kMaxInstallerSize (64 MiB) at this point, so the int cast does not
    // overflow.
    host.ShowProgress(static_cast<int>(*size));
    host.SetConnectText(Text(Str::UpdateDownloading));
    // The announced size is also the download limit. MatchesOnDisk then reads back what actually
    // landed on disk.
    verified = DownloadFile(name, places_.tempFolder, *size, host).complete && MatchesOnDisk(installer, *size, *digest);
  }
  // Only the file the server published, whole, is ever started.
  if (!verified) {
    removal_.RemoveFile(installer);
    ShowMessage(host, Text(Str::UpdateNotVerified));
    return false;
  }
  host.ShowMsg("", Text(Str::UpdateStart), "", Text(Str::DialogOk), false, true);
  // When the installer does not start, the failure message is shown and the program keeps running.
  if (!host.StartInstaller(installer)) {
    ShowMessage(host, Text(Str::UpdateCheckFailed));
    return false;
  }
  host.EndProgram();
  return true;
}

std::string UpdateBaseUrl(Registry& registry) {
  std::string base;
  if (auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
    base = key->ReadString("UpdateBaseUrl").value_or("");
  // A missing key, value or empty value gives the default address; any other value gets a "/"
  // appended when it lacks one.
  if (base.empty()) return kDefaultUpdateBaseUrl;
  if (base.back() != '/') base += '/';
  return base;
}

}  // namespace nx
