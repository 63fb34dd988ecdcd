/*
 * Holds one fixed table of named defaults and answers lookups and first-time writes from it.
 * Lookups search the table by exact, case-sensitive name. Each entry's kind chooses which field is
 * written and how. WriteMissingDefaults walks the table in order and writes only the names the key
 * does not yet hold.
 */
#include "services/DefaultSettings.h"

#include <algorithm>

namespace nx {
namespace {

// Text entries without a given text default to "", and Flag or Number entries without a number
// default to 0. Language and Moment entries take their values from the caller at write time.
constexpr DefaultSetting kDefaults[] = {
    {"Backup", DefaultKind::Flag, "", 0},
    {"BackupDir", DefaultKind::Text},
    {"clb", DefaultKind::Text},
    {"lblHead", DefaultKind::Text},
    {"mem", DefaultKind::Text},
    {"nb1", DefaultKind::Text},
    {"nb2", DefaultKind::Text},
    {"pnlA", DefaultKind::Text},
    {"pnlBreak", DefaultKind::Text},
    {"Language", DefaultKind::Language},
    {"Logg", DefaultKind::Flag, "", 0},
    {"LoggDeleted", DefaultKind::Flag, "", 0},
    {"LoggScans", DefaultKind::Flag, "", 0},
    {"ScanDrives", DefaultKind::Text, "C"},
    {"ShowHints", DefaultKind::Flag, "", 1},
    {"masks", DefaultKind::Text, "*.BAK;*.OLD;*.TMP;*.*~*;"},
    {"ZeroLength", DefaultKind::Flag, "", 0},
    {"WinTmp", DefaultKind::Flag, "", 1},
    {"FullScan", DefaultKind::Text, "111101010101011"},
    {"HotTrack", DefaultKind::Flag, "", 1},
    {"MinDups", DefaultKind::Number, "", 2},
    {"ExcludeCookies", DefaultKind::Text},
    {"LastUpdateCheck", DefaultKind::Moment},
    {"HotKeys", DefaultKind::Text, "1DEFGHI2JKL3M4NOPQRSTUVWX"},
};

const DefaultSetting* Find(std::string_view name) {
  auto found = std::find_if(std::begin(kDefaults), std::end(kDefaults),
                            [name](const DefaultSetting& setting) { return setting.name == name; });
  // nullptr for a name the table lacks, which the lookups below turn into 0 or "".
  return found == std::end(kDefaults) ? nullptr : found;
}

bool Write(RegistryKey& key, const DefaultSetting& setting, std::string_view language, DateTime now) {
  switch (setting.kind) {
    case DefaultKind::Text:
      return key.WriteString(setting.name, setting.text);
    case DefaultKind::Flag:
    case DefaultKind::Number:
      return key.WriteInteger(setting.name, setting.number);
    case DefaultKind::Language:
      return key.WriteString(setting.name, language);
    case DefaultKind::Moment:
      return WriteDateTime(key, setting.name, now);
  }
  return false;
}

}  // namespace

std::span<const DefaultSetting> SetupDefaultSettings() {
  return kDefaults;
}

std::int32_t DefaultNumber(std::string_view name) {
  const DefaultSetting* setting = Find(name);
  return setting ? setting->number : 0;
}

std::string_view DefaultText(std::string_view name) {
  const DefaultSetting* setting = Find(name);
  return setting ? setting->text : "";
}

bool WriteMissingDefaults(RegistryKey& key, std::string_view language, DateTime now) {
  bool ok = true;
  for (const DefaultSetting& setting : kDefaults)
    if (!key.ValueExists(setting.name)) ok = Write(key, setting, language, now) && ok;
  return ok;
}

}  // namespace nx
