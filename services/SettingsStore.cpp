/*
 * Reads the program's settings from the current user's settings key into AppSettings, fills them
 * with installation defaults, and writes the general settings back. LoadSettings reads through a
 * ValueReader. The reader records each missing or wrongly typed value in the SettingsLoad's
 * replaced list, in reading order, and a default or built-in value takes its place. LoadSettings
 * and ApplyDefaultSettings both push the hint and hot-track flags to the form, and both make the
 * default backup folder when they use it.
 */
#include "services/SettingsStore.h"

#include "services/DefaultSettings.h"

namespace nx {
namespace {

constexpr const char* kAllKeywordScopes = "111111";

// Reads one value at a time: one that is missing or of another type is
// nullopt and named in replaced.
struct ValueReader {
  RegistryKey& key;
  std::vector<std::string>& replaced;

  template <typename T>
  std::optional<T> Noted(std::string_view name, std::optional<T> value) {
    if (!value) replaced.emplace_back(name);
    return value;
  }
  // A missing text reads as empty; here it is missing.
  std::optional<std::string> Text(std::string_view name) {
    return Noted(name, key.ValueExists(name) ? key.ReadString(name) : std::nullopt);
  }
  std::optional<bool> Flag(std::string_view name) { return Noted(name, ReadBool(key, name)); }
  std::optional<std::int32_t> Number(std::string_view name) { return Noted(name, key.ReadInteger(name)); }
};

}  // namespace

SettingsStore::SettingsStore(Registry& registry, FileSystem& files, std::string programFolder)
    : registry_(registry), files_(files), programFolder_(std::move(programFolder)) {}

std::array<std::string, kDriveSlots> DriveLettersFrom(std::string_view scanDrives) {
  std::array<std::string, kDriveSlots> letters;
  // The loop stops at the shorter of the text and the slot count: extra letters are dropped and
  // unused slots stay empty.
  for (size_t i = 0; i < letters.size() && i < scanDrives.size(); ++i) letters[i] = std::string(1, scanDrives[i]);
  return letters;
}

std::array<std::string, kTempMaskSlots> TempMasksFrom(std::string_view masks) {
  std::array<std::string, kTempMaskSlots> slots;
  size_t slot = 0;
  while (!masks.empty() && slot < slots.size()) {
    size_t end = masks.find(';');
    slots[slot++] = std::string(masks.substr(0, end));
    // A trailing ";" leaves an empty rest, so "a;b;" fills two slots, while "a;;b" gives "a", an
    // empty mask and "b".
    masks = end == std::string_view::npos ? std::string_view() : masks.substr(end + 1);
  }
  return slots;
}

std::string PadFullScan(std::string fullScan) {
  // A 16-character value becomes 18 characters; a 10-character one becomes only 12, since "00" is
  // added once.
  if (fullScan.size() < 18) fullScan += "00";
  return fullScan;
}

std::string SettingsStore::DefaultBackupDir() const {
  return programFolder_ + "Backup\\";
}

std::string SettingsStore::UseDefaultBackupDir() {
  std::string dir = DefaultBackupDir();
  // The folder is checked and made without its trailing "\"; the returned path keeps it.
  std::string folder = dir.substr(0, dir.size() - 1);
  if (!files_.DirectoryExists(folder)) files_.MakeDirectory(folder);
  return dir;
}

SettingsLoad SettingsStore::LoadSettings(AppSettings& settings, DisplayOptionsTarget& form) {
  SettingsLoad load;
  // Cleared first, so a missing key leaves the cookie list unknown.
  settings.ExcludeCookiesKnown = false;
  auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  if (!key) return load;
  load.keyFound = true;
  ValueReader read{*key, load.replaced};
  // A missing or wrongly typed flag takes the installation default, where nonzero means on.
  auto flag = [&](const char* name) { return read.Flag(name).value_or(DefaultNumber(name) != 0); };
  settings.ScanDriveLetters =
      DriveLettersFrom(read.Text("ScanDrives").value_or(std::string(DefaultText("ScanDrives"))));
  settings.HotTrack = flag("HotTrack");
  settings.MinDups = read.Number("MinDups").value_or(DefaultNumber("MinDups"));
  // The setup program never writes it, so only one of another type is damage.
  settings.DupsByContent = key->ValueExists("DupsByContent") ? read.Number("DupsByContent").value_or(0) : 0;
  settings.Logg = flag("Logg");
  settings.LoggDeleted = flag("LoggDeleted");
  settings.LoggScans = flag("LoggScans");
  settings.ShowHints = flag("ShowHints");
  settings.WinTmp = flag("WinTmp");
  settings.ZeroLength = flag("ZeroLength");
  // The form gets the flags just read.
  form.ApplyHints(settings.ShowHints);
  form.ApplyHotTrack(settings.HotTrack);
  std::optional<std::string> fullScan = read.Text("FullScan");
  // Only an unreadable value takes the built-in list; a short stored one is padded.
  settings.FullScan = fullScan ? PadFullScan(*fullScan) : kBuiltInFullScan;
  // A list that could not be read is not known to be empty.
  std::optional<std::string> cookies = read.Text("ExcludeCookies");
  if (cookies) settings.ExcludeCookies = *cookies;
  settings.ExcludeCookiesKnown = cookies.has_value();
  // The setup program never writes it, so only one of another type is damage.
  settings.KWScan = key->ValueExists("KWScan") ? read.Text("KWScan").value_or(kAllKeywordScopes) : kAllKeywordScopes;
  // Unreadable, it must not turn every later removal into one for good.
  settings.Backup = read.Flag("Backup").value_or(true);
  std::string backupDir = read.Text("BackupDir").value_or("");
  // An empty or unreadable folder is replaced by the default one, which is created when missing.
  settings.BackupDir = backupDir.empty() ? UseDefaultBackupDir() : backupDir;
  return load;
}

void SettingsStore::ApplyDefaultSettings(AppSettings& settings, DisplayOptionsTarget& form) {
  // The installation's defaults, but for the full-scan list, which knows
  // the two items the setup program leaves out.
  auto flag = [](const char* name) { return DefaultNumber(name) != 0; };
  settings.MinDups = DefaultNumber("MinDups");
  settings.DupsByContent = 0;
  settings.FullScan = kBuiltInFullScan;
  settings.HotTrack = flag("HotTrack");
  settings.WinTmp = flag("WinTmp");
  settings.ZeroLength = flag("ZeroLength");
  settings.Logg = flag("Logg");
  settings.LoggDeleted = flag("LoggDeleted");
  settings.LoggScans = flag("LoggScans");
  settings.ShowHints = flag("ShowHints");
  settings.Backup = flag("Backup");
  settings.BackupDir = UseDefaultBackupDir();
  settings.ScanDriveLetters = DriveLettersFrom(DefaultText("ScanDrives"));
  // ExcludeCookies, KWScan and TempMasks are not set here and keep what they held.
  settings.ExcludeCookiesKnown = false;
  form.ApplyHints(settings.ShowHints);
  form.ApplyHotTrack(settings.HotTrack);
}

void SettingsStore::LoadTempMasks(AppSettings& settings) {
  // Emptied first, so a missing key or a missing "masks" value leaves every slot empty.
  settings.TempMasks = {};
  auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  if (!key) return;
  settings.TempMasks = TempMasksFrom(key->ReadString("masks").value_or(""));
}

bool SettingsStore::SaveGeneralSettings(const GeneralSettings& general) {
  auto key = registry_.OpenKey(RootKey::CurrentUser, kSettingsKey, true);
  if (!key) return false;
  bool ok = WriteBool(*key, "Logg", general.Logg);
  // Each write comes before "&& ok", so a failed write does not skip the later ones; the result is
  // false if any write failed.
  ok = WriteBool(*key, "LoggDeleted", general.LoggDeleted) && ok;
  ok = WriteBool(*key, "LoggScans", general.LoggScans) && ok;
  ok = key->WriteString("ScanDrives", general.ScanDrives) && ok;
  ok = WriteBool(*key, "ShowHints", general.ShowHints) && ok;
  ok = key->WriteString("Language", general.Language) && ok;
  ok = WriteBool(*key, "Backup", general.Backup) && ok;
  // An empty folder is not written, which leaves any stored one in place.
  if (!general.BackupDir.empty()) ok = key->WriteString("Backupdir", general.BackupDir) && ok;
  return ok;
}

}  // namespace nx
