/*
 * Maps each help window and topic name to a title and a body stored as text identifiers, and
 * resolves them in the current language only when asked. FindHelpText walks a fixed table in order
 * and returns the first entry whose window and topic both match, so the same topic name could
 * serve different windows without clashing. MainHelpTopic supplies the main window's topic from
 * the current section's code, which must equal one of the table's Main topic strings for help to
 * be found.
 */
#include "app/logic/HelpTopics.h"

#include <vector>

#include "core/Texts.h"

namespace nx {
namespace {

// One table row: window and topic form the lookup key, while title and body stay identifiers until
// Text resolves them for a found entry.
struct HelpEntry {
  HelpWindow window;
  std::string_view topic;
  Str title;
  std::vector<Str> body;  // joined without separators
};

// Built once on first call as a function-local static and never changed afterwards.
const std::vector<HelpEntry>& Entries() {
  using W = HelpWindow;
  // Topics compare exactly, case included: the Main entries are keyed by section code strings and
  // "about", the other windows by their own names such as "Log" or "tempfiles".
  static const std::vector<HelpEntry> entries{
      {W::Main, "SC", Str::HelpShortcutsTitle, {Str::HelpShortcutsBody}},
      {W::Main, "IP", Str::HelpInstalledProgramsTitle, {Str::HelpInstalledProgramsBody}},
      {W::Main, "TF", Str::HelpTempFilesTitle, {Str::HelpTempFilesBody}},
      {W::Main, "RB", Str::HelpRecycleBinTitle, {Str::HelpRecycleBinBody}},
      {W::Main, "DF", Str::HelpDuplicatesTitle, {Str::HelpDuplicatesBody}},
      {W::Main, "DS", Str::HelpDiskSnapshotTitle, {Str::HelpDiskSnapshotBody}},
      {W::Main, "CA", Str::HelpCacheTitle, {Str::HelpCacheBody}},
      {W::Main, "CO", Str::HelpCookiesTitle, {Str::HelpCookiesBody}},
      {W::Main, "FA", Str::HelpFavoritesTitle, {Str::HelpFavoritesBody}},
      {W::Main, "HI", Str::HelpHistoryTitle, {Str::HelpHistoryBody}},
      {W::Main, "UE", Str::HelpUnusedEntriesTitle, {Str::HelpUnusedEntriesBody}},
      {W::Main, "AS", Str::HelpAutostartTitle, {Str::HelpAutostartBody}},
      {W::Main, "RS", Str::HelpRegistrySnapshotTitle, {Str::HelpRegistrySnapshotBody}},
      {W::Main, "AC", Str::HelpAutoCompleteTitle, {Str::HelpAutoCompleteBody}},
      {W::Main, "KW", Str::HelpKeywordTitle, {Str::HelpKeywordBody1, Str::HelpKeywordBody2, Str::HelpKeywordBody3}},
      {W::Main, "about", Str::HelpAboutTitle, {Str::HelpAboutBody}},
      {W::Settings, "Log", Str::HelpLogTitle, {Str::HelpLogBody}},
      {W::Settings, "Hint", Str::HelpHintTitle, {Str::HelpHintBody}},
      {W::Settings, "Backup", Str::HelpBackupTitle, {Str::HelpBackupBody}},
      {W::Settings, "Drives", Str::HelpDrivesTitle, {Str::HelpDrivesBody}},
      {W::Settings, "Language", Str::HelpLanguageTitle, {Str::HelpLanguageBody}},
      {W::Settings, "update", Str::HelpUpdateTitle, {Str::HelpUpdateBody}},
      {W::AdvancedSettings, "tempfiles", Str::HelpMasksTitle, {Str::HelpMasksBody1, Str::HelpMasksBody2}},
      {W::AdvancedSettings, "general", Str::HelpGeneralTitle, {Str::HelpGeneralBody}},
      {W::AdvancedSettings,
       "duplicates",
       Str::HelpMinimumDuplicatesTitle,
       {Str::HelpMinimumDuplicatesBody, Str::HelpDupsByContentBody}},
      {W::AdvancedSettings, "cookies", Str::HelpExclusionListTitle, {Str::HelpExclusionListBody}},
      {W::AdvancedSettings, "cache", Str::HelpOtherCachesTitle, {Str::HelpOtherCachesBody}},
      {W::AdvancedSettings,
       "keyword",
       Str::HelpKeywordScopeTitle,
       {Str::HelpKeywordScopeBody1, Str::HelpKeywordScopeBody2}},
      {W::PluginEditor, "list", Str::HelpPluginListTitle, {Str::HelpPluginListBody}},
      {W::PluginEditor, "name", Str::HelpPluginNameTitle, {Str::HelpPluginNameBody}},
      {W::PluginEditor, "desc", Str::HelpPluginDescTitle, {Str::HelpPluginDescBody}},
      {W::PluginEditor, "type", Str::HelpPluginTypeTitle, {Str::HelpPluginTypeBody}},
      {W::PluginEditor,
       "key",
       Str::HelpPluginKeyTitle,
       {Str::HelpPluginKeyBody1, Str::HelpPluginKeyBody2, Str::HelpPluginKeyBody3, Str::HelpPluginKeyBody4}},
      {W::PluginEditor,
       "value",
       Str::HelpPluginValuesTitle,
       {Str::HelpPluginValuesBody1, Str::HelpPluginValuesBody2, Str::HelpPluginValuesBody3,
        Str::HelpPluginValuesBody4}},
      {W::PluginEditor, "action", Str::HelpPluginActionTitle, {Str::HelpPluginActionBody}},
  };
  return entries;
}

}  // namespace

std::optional<HelpText> FindHelpText(HelpWindow window, std::string_view topic) {
  for (const HelpEntry& entry : Entries()) {
    // A linear search over the 35 entries; both keys must match, so "tempfiles" asked of the
    // Settings window finds nothing, since only AdvancedSettings has it.
    if (entry.window != window || entry.topic != topic) continue;
    HelpText text{Text(entry.title), {}};
    // Parts are resolved one by one and appended back to back, so any spacing between the four
    // parts of "key" must lie inside the texts themselves.
    for (Str part : entry.body) text.body += Text(part);
    return text;
  }
  // An unknown topic, or one asked of the wrong window, gives nullopt rather than an empty text.
  return std::nullopt;
}

std::string MainHelpTopic(std::optional<SectionCode> current) {
  // With no section chosen this is "about", which has a Main entry; otherwise it is whatever
  // CodeText gives for the section.
  return current ? std::string(CodeText(*current)) : "about";
}

}  // namespace nx
