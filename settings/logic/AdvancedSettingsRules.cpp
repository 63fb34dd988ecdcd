/*
 * Builds the advanced settings window's data from stored settings and turns the window's state
 * back into what Apply writes, all without a window. FullScanRows nests the 18 full-scan captions
 * under their top rows using kParentRow and ticks them from a "1"/"0" string. FullScanText
 * flattens the tree in the same order, so each position keeps meaning the same row. HotKeyRows and
 * HotKeysText share one position numbering into the "HotKeys" text, and that numbering skips 24.
 * SaveAdvancedSettings writes each page to the settings and Run keys and copies FullScan,
 * ExcludeCookies and KWScan into the in-memory AppSettings.
 */
#include "settings/logic/AdvancedSettingsRules.h"

#include <array>

#include "cleaners/internet/BrowserCacheRows.h"
#include "core/TextUtil.h"
#include "core/Texts.h"
#include "services/DefaultSettings.h"
#include "services/Masks.h"
#include "services/SettingsStore.h"

namespace nx {
namespace {

// The row each sub-item sits under; -1 for the top rows.
constexpr std::array<int, kFullScanRows> kParentRow{-1, -1, -1, -1, 3, -1, 5, -1, 7, -1, 9, -1, 11, -1, -1, -1, -1, 16};
// The "HotKeys" position with no row: HotKeyRows jumps over it, so the 24th caption is given
// position 25.
constexpr int kSkippedPosition = 24;

// Only the cache step of SaveAdvancedSettings passes create as true; every other caller gets null
// when the key is absent.
std::unique_ptr<RegistryKey> SettingsKey(Registry& registry, bool create) {
  return registry.OpenKey(RootKey::CurrentUser, kSettingsKey, create);
}

// Every entry, the last included, is followed by ";": {"*.tmp", "~*"} gives "*.tmp;~*;". With
// upper set, each entry goes through UpperAscii first.
std::string Joined(const std::vector<std::string>& entries, bool upper) {
  std::string text;
  for (const std::string& entry : entries) text += (upper ? UpperAscii(entry) : entry) + ";";
  return text;
}

// Nothing happens when the Run key does not open. The value is written only when it is absent and
// wanted, and deleted only when it is present and unwanted. A value that is already present is
// therefore left as it is, whatever path it holds.
void SaveAutoScan(Registry& registry, bool wanted, const std::string& programPath) {
  auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false);
  if (!run) return;
  const bool present = run->ValueExists(kAutoScanValue);
  if (present && !wanted) run->DeleteValue(kAutoScanValue);
  if (!present && wanted) run->WriteString(kAutoScanValue, programPath + " -Scan");
}

}  // namespace

// The 18 captions must keep the row order of kParentRow. Section captions fill the top rows and
// fixed texts fill the sub-item rows 4, 6, 8, 10, 12 and 17, each sitting right after its parent.
std::vector<std::string> FullScanCaptions(const std::function<std::string(SectionCode)>& caption) {
  // Fills the AdvDeleteFound text with the translated noun, for the cache and cookie sub-items.
  auto deleting = [](Str noun) { return FormatText(Text(Str::AdvDeleteFound), {Text(noun)}); };
  using enum SectionCode;
  return {caption(SC),
          caption(IP),
          caption(TF),
          caption(RB),
          Text(Str::AdvEmptyRecycleBin),
          caption(CA),
          deleting(Str::NounCache),
          caption(CO),
          deleting(Str::NounCookies),
          caption(FA),
          Text(Str::MenuCheckIfDomainExists),
          caption(HI),
          Text(Str::AdvClearHistories),
          caption(UE),
          caption(AS),
          caption(DF),
          caption(AC),
          Text(Str::AdvClearValues)};
}

// A missing caption becomes an empty caption, and a position past the end of fullScan stays
// unticked. For example, fullScan "10010" ticks rows 0 and 3 and leaves every later row unticked.
TreeRows FullScanRows(const std::vector<std::string>& captions, std::string_view fullScan) {
  TreeRows rows;
  for (int row = 0; row < kFullScanRows; ++row) {
    TreeRow item{.caption = row < static_cast<int>(captions.size()) ? captions[row] : std::string(),
                 .checked = row < static_cast<int>(fullScan.size()) && fullScan[row] == '1',
                 .checkBoxShown = true};
    if (kParentRow[row] < 0) {
      rows.push_back(item);
    } else {
      // Each parent index in kParentRow is the row just before it, so the last top row pushed is
      // the parent. Row 0 is a top row, so back() never runs on an empty list.
      rows.back().children.push_back(item);
      rows.back().expanded = true;
    }
  }
  // Clears any ticked sub-item that the stored text puts under an unticked parent.
  ApplyFullScanParentRule(rows);
  return rows;
}

// Reaches only one level of children. Ticking a parent enables its children but does not tick them
// again.
void ApplyFullScanParentRule(TreeRows& rows) {
  for (TreeRow& row : rows)
    for (TreeRow& child : row.children) {
      child.checkBoxEnabled = row.checked;
      if (!row.checked) child.checked = false;
    }
}

// Walks each parent, then its children, which is the order FullScanRows consumed the text in. An
// 18-row tree therefore gives 18 characters, and character n belongs to row n.
std::string FullScanText(const TreeRows& rows) {
  std::string text;
  for (const TreeRow& row : rows) {
    text += row.checked ? '1' : '0';
    for (const TreeRow& child : row.children) text += child.checked ? '1' : '0';
  }
  return text;
}

// Each ";"-separated piece of rowCaptions becomes one row, with positions counted from 1. A
// trailing ";" adds no row, but ";;" adds a row with an empty caption. A row's key is "Ctrl+" and
// the stored character at its position. A position past the stored text gets no key.
std::vector<HotKeyRow> HotKeyRows(std::string_view rowCaptions, std::string_view stored) {
  std::vector<HotKeyRow> rows;
  int position = 1;
  while (!rowCaptions.empty()) {
    const size_t end = rowCaptions.find(';');
    // The check runs before the row is built, so no row ever takes position 24.
    if (position == kSkippedPosition) ++position;
    HotKeyRow row{std::string(rowCaptions.substr(0, end)), position, ""};
    if (position <= static_cast<int>(stored.size())) row.key = "Ctrl+" + std::string(1, stored[position - 1]);
    rows.push_back(row);
    ++position;
    // When no ";" is left, the view is emptied and the loop ends after this last piece.
    rowCaptions = end == std::string_view::npos ? std::string_view() : rowCaptions.substr(end + 1);
  }
  return rows;
}

// Rows without a key leave their stored character unchanged. To reach a row's position, the text
// is padded with the setup text's characters at the same indexes, or with blanks past the setup
// text's end. For example, stored "AB", setup "1234" and a row at position 4 with key "Ctrl+X"
// give "AB3X".
std::string HotKeysText(const std::vector<HotKeyRow>& rows, std::string_view stored) {
  std::string text(stored);
  const std::string_view setupHotKeys = DefaultText("HotKeys");
  for (const HotKeyRow& row : rows) {
    if (row.key.empty()) continue;
    while (static_cast<int>(text.size()) < row.position)
      text += text.size() < setupHotKeys.size() ? setupHotKeys[text.size()] : ' ';
    // Only the letter or digit after "Ctrl+" is stored.
    text[row.position - 1] = row.key.back();
  }
  return text;
}

// 36 choices, digits before letters. The combo box item index is an index into this list.
std::vector<std::string> HotKeyChoices() {
  std::vector<std::string> choices;
  for (char c = '0'; c <= '9'; ++c) choices.push_back(std::string("Ctrl+") + c);
  for (char c = 'A'; c <= 'Z'; ++c) choices.push_back(std::string("Ctrl+") + c);
  return choices;
}

// The character test runs first, so a mask that has ";" and also matches every name is refused as
// Character.
MaskRefusal RefusalOf(std::string_view mask) {
  if (mask.find(';') != std::string_view::npos || HoldsCharacterNoNameCan(mask)) return MaskRefusal::Character;
  return MatchesEveryName(mask) ? MaskRefusal::EveryFile : MaskRefusal::None;
}

// Slots are read only up to the first empty one; anything after that gap is ignored.
std::vector<std::string> MaskEntries(const std::array<std::string, kTempMaskSlots>& tempMasks) {
  std::vector<std::string> entries;
  for (const std::string& mask : tempMasks) {
    if (mask.empty()) break;
    entries.push_back(mask);
  }
  return entries;
}

std::vector<std::string> DefaultMasks() {
  return SplitAtSemicolons(DefaultText("masks"));
}

std::vector<std::string> CookieEntries(std::string_view excludeCookies) {
  return SplitAtSemicolons(excludeCookies);
}

// False also when the Run key does not open.
bool AutoScanRegistered(Registry& registry) {
  auto run = registry.OpenKey(RootKey::CurrentUser, kRunKey, false);
  return run && run->ValueExists(kAutoScanValue);
}

// Each page opens the key on its own, and only the cache step creates it. On a first save, the
// pages before it are therefore skipped while the keyword page is written. The in-memory FullScan
// and ExcludeCookies change only when their key opens.
void SaveAdvancedSettings(Registry& registry, const AdvancedValues& values, const std::string& programPath,
                          AppSettings& settings) {
  if (auto key = SettingsKey(registry, false)) {
    // Masks are stored upper-cased and ";"-terminated.
    key->WriteString("masks", Joined(values.masks, true));
    WriteBool(*key, "WinTmp", values.winTmp);
    WriteBool(*key, "ZeroLength", values.zeroLength);
  }
  if (auto key = SettingsKey(registry, false)) {
    key->WriteString("FullScan", values.fullScan);
    WriteBool(*key, "HotTrack", values.hotTrack);
    settings.FullScan = values.fullScan;
    key->WriteString("HotKeys", values.hotKeys);
  }
  // The Run step sits between the hot keys and the duplicates, in page order.
  SaveAutoScan(registry, values.autoScan, programPath);
  if (auto key = SettingsKey(registry, false)) {
    key->WriteInteger("MinDups", values.minDups);
    key->WriteInteger("DupsByContent", values.dupsByContent ? 1 : 0);
  }
  if (auto key = SettingsKey(registry, false)) {
    settings.ExcludeCookies = Joined(values.cookies, false);
    key->WriteString("ExcludeCookies", settings.ExcludeCookies);
  }
  if (auto key = SettingsKey(registry, true)) {
    key->WriteInteger("NS6xCache", values.ns6xCache ? 1 : 0);
    key->WriteInteger("NS4xCache", values.ns4xCache ? 1 : 0);
    key->WriteInteger("OP6xCache", values.op6xCache ? 1 : 0);
    // Stops at the shorter of the two lists; index i pairs a tick with the browser at the same
    // index in KnownBrowsers().
    for (size_t i = 0; i < values.browserCaches.size() && i < KnownBrowsers().size(); ++i)
      key->WriteInteger(BrowserCacheSwitchName(KnownBrowsers()[i]), values.browserCaches[i] ? 1 : 0);
  }
  if (auto key = SettingsKey(registry, false)) {
    key->WriteString("KWScan", values.kwScan);
    settings.KWScan = values.kwScan;
  }
}

}  // namespace nx
