/*
 * Builds the uninstaller's last message from UninstallFacts. It starts with a done text or the
 * list of what stayed, then an autostart paragraph when one applies, then one list of changed
 * standard plugins and kept user data. UninstallComplete judges success from the same facts.
 */
#include "setup/logic/UninstallReport.h"

#include "services/SettingsStore.h"

namespace nx {

std::string UninstallReport(const TextSource& texts, const UninstallFacts& facts) {
  // Joins items with CRLF and puts no separator before the first item; an empty list gives an
  // empty string.
  auto lines = [](const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : "\r\n") + item;
    return text;
  };
  std::string report =
      facts.left.empty() ? texts.Get(Str::RemoveDone) : FormatText(texts.Get(Str::RemoveLeftOver), {lines(facts.left)});
  if (facts.autostart.needed) {
    report += "\r\n\r\n";
    // With no export file, the holding keys stayed, so the message names the settings key under
    // the current user's root. Otherwise it names the saved file.
    report += facts.autostart.file.empty()
                  ? FormatText(texts.Get(Str::RemoveAutostartKept), {RootKeyName(RootKey::CurrentUser) + kSettingsKey})
                  : FormatText(texts.Get(Str::RemoveAutostartSaved), {facts.autostart.file});
  }
  std::vector<std::string> kept;
  for (const std::string& plugin : facts.changedPlugins)
    kept.push_back(FormatText(texts.Get(Str::RemoveKeptPlugin), {plugin}));
  for (const KeptItem& item : facts.kept) kept.push_back(FormatText(texts.Get(item.text), {item.place}));
  if (!kept.empty()) report += "\r\n\r\n" + FormatText(texts.Get(Str::RemoveKeptList), {lines(kept)});
  return report;
}

bool UninstallComplete(const UninstallFacts& facts) {
  // Incomplete when anything was left or when autostart entries needed saving but no file was
  // written.
  return facts.left.empty() && !(facts.autostart.needed && facts.autostart.file.empty());
}

}  // namespace nx
