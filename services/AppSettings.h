#pragma once
// The in-memory settings record held by the main window.
#include <array>
#include <string>

namespace nx {

inline constexpr int kDriveSlots = 26;
inline constexpr int kTempMaskSlots = 41;

struct AppSettings {
  std::array<std::string, kDriveSlots> ScanDriveLetters;  // one letter each; empty = unused
  std::array<std::string, kTempMaskSlots> TempMasks;      // in stored order; empty = unused
  bool HotTrack = false;
  int MinDups = 0;
  // 1: duplicates are files of the same content, 0: of the same name, size and time.
  int DupsByContent = 0;
  bool Logg = false;
  bool LoggDeleted = false;
  bool LoggScans = false;
  bool ShowHints = false;
  bool WinTmp = false;
  bool ZeroLength = false;
  std::string FullScan;
  std::string ExcludeCookies;
  // False while the list above is not the stored one (not loaded yet, or the
  // load failed): an unattended deletion must then keep every cookie.
  bool ExcludeCookiesKnown = false;
  std::string KWScan = "111111";
  bool Backup = false;
  std::string BackupDir;
  std::string CurrentLanguage;
};

// What the settings window's Apply writes.
struct GeneralSettings {
  bool Logg = false;
  bool LoggDeleted = false;
  std::string BackupDir;  // empty leaves the stored folder as it is
  bool Backup = false;
  std::string Language;  // "English" or "Swedish"
  bool ShowHints = false;
  std::string ScanDrives;  // the checked drives' letters, in list order
  bool LoggScans = false;
};

// The display options a form takes from the settings: tool-tips on the
// controls that have a hint, hot-tracking in its tree lists.
class DisplayOptionsTarget {
public:
  virtual ~DisplayOptionsTarget() = default;
  // Controls without a hint never show tool-tips; those with one follow
  // showHints.
  virtual void ApplyHints(bool showHints) = 0;
  virtual void ApplyHotTrack(bool hotTrack) = 0;
};

}  // namespace nx
