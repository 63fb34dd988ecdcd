#pragma once
// The rules of the advanced settings window that need no window, and what
// its Apply writes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sections/SectionCode.h"
#include "core/Registry.h"
#include "core/TreeRow.h"
#include "services/AppSettings.h"

namespace nx {

inline constexpr int kFullScanRows = 18;

// The 18 full-scan captions in row order in the current language;
// sectionCaption gives a section button's caption.
std::vector<std::string> FullScanCaptions(const std::function<std::string(SectionCode)>& sectionCaption);
// The 18 full-scan rows from their captions in row order: each sub-item a
// child of its row, ticked from the FullScan positions, the parent rule
// applied.
TreeRows FullScanRows(const std::vector<std::string>& captions, std::string_view fullScan);
// A sub-item is usable only under a ticked parent: otherwise unticked and
// locked.
void ApplyFullScanParentRule(TreeRows& rows);
// One "1" or "0" per row, in row order.
std::string FullScanText(const TreeRows& rows);

struct HotKeyRow {
  std::string caption;
  int position = 0;  // in "HotKeys", from 1
  std::string key;   // "Ctrl+D"; empty for none
};
// The rows of the language text (positions 1 to 23 and 25) with their keys
// from the stored text.
std::vector<HotKeyRow> HotKeyRows(std::string_view rowCaptions, std::string_view stored);
// The stored text with each row's key at its position; positions past the
// stored end that a row now needs take the setup's keys.
std::string HotKeysText(const std::vector<HotKeyRow>& rows, std::string_view stored);
// "Ctrl+0" ... "Ctrl+9", "Ctrl+A" ... "Ctrl+Z".
std::vector<std::string> HotKeyChoices();

enum class MaskRefusal { None, Character, EveryFile };
// Why a typed mask may not join the list: ";" would split it when stored, a
// character no file name holds makes it name nothing, and a mask every name
// matches would list every file of the drives as temporary.
MaskRefusal RefusalOf(std::string_view mask);
std::vector<std::string> MaskEntries(const std::array<std::string, kTempMaskSlots>& tempMasks);
std::vector<std::string> DefaultMasks();
// Each piece before a ";" is one entry; a last piece without one is one more.
std::vector<std::string> CookieEntries(std::string_view excludeCookies);

// Whether a value named "Neatrix! AutoScan" (in any case) is in the Run key.
bool AutoScanRegistered(Registry& registry);

struct AdvancedValues {
  std::vector<std::string> masks;
  bool winTmp = false, zeroLength = false;
  std::string fullScan;
  bool hotTrack = false;
  std::string hotKeys;
  bool autoScan = false;
  int minDups = 2;
  bool dupsByContent = false;
  std::vector<std::string> cookies;
  bool ns6xCache = false, ns4xCache = false, op6xCache = false;
  std::vector<bool> browserCaches;  // today's browsers, in KnownBrowsers() order
  std::string kwScan;
};

// Writes every page in its order, each only when the settings key opens (the
// cache step creates it); the in-memory FullScan, ExcludeCookies and KWScan
// follow. The Run value is written or deleted only when it must change.
void SaveAdvancedSettings(Registry& registry, const AdvancedValues& values, const std::string& programPath,
                          AppSettings& settings);

}  // namespace nx
