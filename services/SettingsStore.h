#pragma once
// Loads, defaults and saves the settings under
// HKEY_CURRENT_USER\Software\Neatrix\Settings.
#include <string>
#include <vector>

#include "core/FileSystem.h"
#include "core/Registry.h"
#include "services/AppSettings.h"

namespace nx {

inline constexpr const char* kSettingsKey = "\\Software\\Neatrix\\Settings";
inline constexpr const char* kBuiltInFullScan = "111101010101011110";
// The full scan at Windows start: a value of the user's Run key.
inline constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kAutoScanValue = "Neatrix! AutoScan";

// What a load found. False when the key is missing: a new installation,
// whose settings are the built-in defaults.
struct SettingsLoad {
  bool keyFound = false;
  // The values that were missing or of another type, in reading order; each
  // took its built-in default, but "Backup", which is then on.
  std::vector<std::string> replaced;
  explicit operator bool() const { return keyFound; }
};

class SettingsStore {
public:
  // programFolder ends in "\".
  SettingsStore(Registry& registry, FileSystem& files, std::string programFolder);

  // One damaged value never costs the others: each is read on its own.
  SettingsLoad LoadSettings(AppSettings& settings, DisplayOptionsTarget& form);
  void ApplyDefaultSettings(AppSettings& settings, DisplayOptionsTarget& form);
  void LoadTempMasks(AppSettings& settings);
  bool SaveGeneralSettings(const GeneralSettings& general);

  std::string DefaultBackupDir() const;

private:
  std::string UseDefaultBackupDir();

  Registry& registry_;
  FileSystem& files_;
  std::string programFolder_;
};

// "CDE" -> C, D, E and 23 empty entries.
std::array<std::string, kDriveSlots> DriveLettersFrom(std::string_view scanDrives);
// ";"-terminated masks into the 41 slots. A last mask without its ";" still
// counts; masks past the 41st are dropped.
std::array<std::string, kTempMaskSlots> TempMasksFrom(std::string_view masks);
// A stored "FullScan" shorter than 18 characters gets "00" once.
std::string PadFullScan(std::string fullScan);

}  // namespace nx
