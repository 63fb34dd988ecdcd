#include "settings/logic/UpdateCheck.h"

#include <cmath>

#include "app/logic/StartupRules.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/SettingsStore.h"

namespace nx {
namespace {

constexpr const char* kStampName = "LastUpdateCheck";
constexpr const char* kVersionFile = "nxverinfo.txt";
constexpr const char* kSizeFile = "nxsize.txt";

// "Neatrix.exe" -> "Neatrix.new"
std::string WithNewExtension(const std::string& path) {
  const size_t dot = path.find_last_of(".\\");
  return (dot != std::string::npos && path[dot] == '.' ? path.substr(0, dot) : path) + ".new";
}

std::string UpdateVersionText(int version) {
  return FormatText(Text(Str::UpdateVersion), {VersionText(version)});
}

void ShowFailure(UpdateCheckHost& host) {
  host.ShowMsg(Text(Str::MessageCaption), Text(Str::UpdateCheckFailed), "", Text(Str::DialogOk), false, true);
}

}  // namespace

UpdateCheck::UpdateCheck(Registry& registry, FileSystem& files, FileRemoval& removal, WebDownload& web,
                         const Clock& clock, UpdatePlaces places)
    : registry_(registry), files_(files), removal_(removal), web_(web), clock_(clock), places_(std::move(places)) {}

void UpdateCheck::StampUpdateCheck() {
  if (auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
    WriteDateTime(*key, kStampName, clock_.Now());
}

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
  web_.Download("Neatrix!", FileUrl(kVersionFile), path, [](std::uint64_t) {});
  return true;
}

DownloadResult UpdateCheck::DownloadFile(const std::string& name, const std::string& folder, UpdateCheckHost& host) {
  host.SetConnectText("0");
  if (!web_.AttemptConnect()) return {};
  const bool own = EqualsIgnoreCaseAscii(name, places_.programFileName);
  const std::string path = folder + name, aside = path + ".dltemp";
  if (!own && files_.FileExists(path)) {
    removal_.RemoveFile(aside);
    removal_.RenameFile(path, aside);
  }
  int position = 0;
  const DownloadResult result = web_.Download(
      "Neatrix! AutoDownload", FileUrl(name), own ? WithNewExtension(path) : path, [&](std::uint64_t received) {
        host.SetConnectText(FormatText(Text(Str::UpdateBytes), {GroupedByThrees(received)}));
        position += kDownloadBlock;
        host.SetProgress(position);
        host.ProcessMessages();
      });
  if (!own) removal_.RemoveFile(aside);
  return result;
}

std::optional<std::string> UpdateCheck::TakeFile(const std::string& path) {
  if (!files_.FileExists(path)) return std::nullopt;
  std::optional<std::string> bytes = files_.ReadFile(path, 4096);
  removal_.RemoveFile(path);
  return bytes;
}

void UpdateCheck::Run(UpdateCheckHost& host) {
  if (host.ShowMsg(Text(Str::UpdateCheckCaption), Text(Str::UpdateConnectQuestion), Text(Str::DialogYes),
                   Text(Str::DialogNo), true, true) == 2)
    return;
  host.SetChecking(true);
  host.SetConnectText(Text(Str::UpdateConnecting));
  host.ProcessMessages();
  std::optional<int> version;
  if (FetchVersionInfo())
    if (std::optional<std::string> bytes = TakeFile(places_.programFolder + kVersionFile))
      version = ParseVersionInfo(*bytes);
  bool understood = version.has_value();
  if (version && *version == kProgramVersion) {
    host.ShowMsg(Text(Str::MessageCaption), Text(Str::UpdateLatest), "", Text(Str::DialogOk), false, true);
    StampUpdateCheck();
  } else if (version && *version > kProgramVersion) {
    StampUpdateCheck();
    const std::string question =
        FormatText(Text(Str::UpdateAvailable),
                   {UpdateVersionText(kProgramVersion), UpdateVersionText(*version), Text(Str::MakerUrl)});
    if (host.ShowMsg(Text(Str::UpdateAvailableCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true,
                     true) != 2) {
      understood = OfferUpdate(*version, host);
      if (understood) return;
    }
  }
  if (!understood) ShowFailure(host);
  host.SetChecking(false);
  host.SetConnectText(FormatText(Text(Str::UpdateDaysSinceCheck), {std::to_string(DaysSinceUpdateCheck())}));
}

bool UpdateCheck::OfferUpdate(int version, UpdateCheckHost& host) {
  const std::string& folder = places_.tempFolder;
  std::optional<std::uint64_t> size;
  if (DownloadFile(kSizeFile, folder, host).complete)
    if (std::optional<std::string> bytes = TakeFile(folder + kSizeFile)) size = ParseSizeInfo(*bytes);
  const bool sizeFits = size && *size > 0 && *size <= static_cast<std::uint64_t>(INT32_MAX);
  host.ShowProgress(sizeFits ? static_cast<int>(*size) : kDefaultDownloadSize);
  host.SetConnectText(Text(Str::UpdateDownloading));
  const std::string installer = folder + InstallerName(version);
  const DownloadResult result = DownloadFile(InstallerName(version), folder, host);
  // A partial, cut or empty installer is never started.
  if (!result.complete || result.bytes == 0 || (size && result.bytes != *size)) {
    removal_.RemoveFile(installer);
    return false;
  }
  host.ShowMsg("", Text(Str::UpdateStart), "", Text(Str::DialogOk), false, true);
  if (!host.StartInstaller(installer)) return false;
  host.EndProgram();
  return true;
}

std::string UpdateBaseUrl(Registry& registry) {
  std::string base;
  if (auto key = registry.OpenKey(RootKey::CurrentUser, kSettingsKey, false))
    base = key->ReadString("UpdateBaseUrl").value_or("");
  if (base.empty()) return kDefaultUpdateBaseUrl;
  if (base.back() != '/') base += '/';
  return base;
}

}  // namespace nx
