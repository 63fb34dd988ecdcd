// Plugin files as text, and how a plugin's Key and Values are taken apart
// and matched.
#include <gtest/gtest.h>

#include "plugins/PluginFields.h"
#include "plugins/PluginFile.h"
#include "plugins/PluginRules.h"

namespace nx {
namespace {

const std::string kHead = "[NEATRIX! PLUGINFILE]\r\nwarning\r\n";

TEST(PluginText, ReadsLinesThreeToEightAsTheyStand) {
  struct Case {
    std::string text;
    std::optional<std::vector<std::string>> fields;  // name ... type
  } cases[] = {
      {kHead + " Name \r\nDesc\r\nKey\r\nALL\r\nDEL\r\nREG\r\n[END OF FILE]\r\n",
       {{" Name ", "Desc", "Key", "ALL", "DEL", "REG"}}},
      // No end line, extra lines after it, a lone LF, no line end at all.
      {kHead + "N\r\nD\r\nK\r\nV\r\nA\r\nT", {{"N", "D", "K", "V", "A", "T"}}},
      {kHead + "N\r\nD\r\nK\r\nV\r\nA\r\nT\r\n[END OF FILE]\r\nmore\r\n", {{"N", "D", "K", "V", "A", "T"}}},
      {kHead + "N\nD\r\nK\n", {{"N", "D", "K", "", "", ""}}},
      // Stops after line 5: the rest reads empty.
      {kHead + "N\r\nD\r\nK\r\n", {{"N", "D", "K", "", "", ""}}},
      {"[NEATRIX! PLUGINFILE]", {{"", "", "", "", "", ""}}},
      // Codes are kept as written; what they do is the runner's business.
      {kHead + "N\r\nD\r\nK\r\nV\r\ndel\r\nreg\r\n", {{"N", "D", "K", "V", "del", "reg"}}},
      // Not plugins: a blank after the magic line, lower case, a blank first.
      {"[NEATRIX! PLUGINFILE] \r\nw\r\nN\r\n", std::nullopt},
      {"[neatrix! pluginfile]\r\nw\r\nN\r\n", std::nullopt},
      {" [NEATRIX! PLUGINFILE]\r\nw\r\nN\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<PluginDefinition> plugin = ParsePluginText(c.text);
    ASSERT_EQ(plugin.has_value(), c.fields.has_value()) << c.text;
    if (!plugin) continue;
    EXPECT_EQ((std::vector<std::string>{plugin->name, plugin->desc, plugin->key, plugin->values, plugin->action,
                                        plugin->type}),
              *c.fields)
        << c.text;
  }
}

TEST(PluginRules, SplitsValuesAndLists) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitPluginValues(""), List{});
  EXPECT_EQ(SplitPluginValues("a;;b"), (List{"a", "", "b"}));
  EXPECT_EQ(SplitPluginValues("History1;History2;"), (List{"History1", "History2"}));
  EXPECT_EQ(SplitPluginValues(";"), List{""});
  EXPECT_EQ(SplitPluginList("C:\\A\\;;;C:\\B\\;;;"), (List{"C:\\A\\", "C:\\B\\"}));
  EXPECT_EQ(SplitPluginList("C:\\A\\;;;;;;C:\\B"), (List{"C:\\A\\", "", "C:\\B"}));
  std::vector<PluginKey> keys = SplitPluginKeys("HKEY_CURRENT_USER\\Software\\A\\;;;HKEY_CLASSES_ROOT\\B\\;;;NoSlash");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].rootName + "|" + keys[0].path, "HKEY_CURRENT_USER|\\Software\\A\\");
  EXPECT_EQ(keys[1].rootName + "|" + keys[1].path, "HKEY_CLASSES_ROOT|\\B\\");
  EXPECT_EQ(keys[2].rootName + "|" + keys[2].path, "|NoSlash");
}

TEST(PluginRules, ExpandsOneOldMacroKindPerTextAndTheUsersFoldersEverywhere) {
  const MacroFolders folders{"C:\\WIN", "C:\\WIN\\SYS", "C:\\Users\\Ann", "C:\\Users\\Ann\\AppData\\Roaming",
                             "C:\\Users\\Ann\\AppData\\Local", "C:\\Users\\Ann\\AppData\\Local\\Temp",
                             "C:\\ProgramData"};
  struct Case {
    std::string text, expanded;
  } cases[] = {
      {"<%windows%>\\Temp\\", "C:\\WIN\\Temp\\"},
      {"<%WINDOWS%>\\A\\;;;<%Windows%>\\B\\", "C:\\WIN\\A\\;;;C:\\WIN\\B\\"},
      {"<%WINDOWS%>\\A\\;;;<%SYSTEM%>\\B\\", "C:\\WIN\\A\\;;;<%SYSTEM%>\\B\\"},
      {"<%System%>\\B\\", "C:\\WIN\\SYS\\B\\"},
      {"C:\\<%WIN%>\\", "C:\\<%WIN%>\\"},
      {"<%LocalAppData%>\\CrashDumps", "C:\\Users\\Ann\\AppData\\Local\\CrashDumps"},
      {"<%profile%>\\A;;;<%APPDATA%>\\B;;;<%temp%>\\C;;;<%ProgramData%>\\D;;;<%PROFILE%>\\E",
       "C:\\Users\\Ann\\A;;;C:\\Users\\Ann\\AppData\\Roaming\\B;;;C:\\Users\\Ann\\AppData\\Local\\Temp\\C;;;"
       "C:\\ProgramData\\D;;;C:\\Users\\Ann\\E"},
      // The users' folders stand beside either old kind, which keeps its rule.
      {"<%APPDATA%>\\A;;;<%SYSTEM%>\\B;;;<%WINDOWS%>\\C",
       "C:\\Users\\Ann\\AppData\\Roaming\\A;;;<%SYSTEM%>\\B;;;C:\\WIN\\C"},
      {"<%LOCALAPPDATA%>;;;<%SYSTEM%>", "C:\\Users\\Ann\\AppData\\Local;;;C:\\WIN\\SYS"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPathMacros(c.text, folders), c.expanded) << c.text;
  // A folder the system could not name leaves its macro, so no folder like
  // "\\CrashDumps" on the current drive is ever swept.
  MacroFolders unknown = folders;
  unknown.localAppData.clear();
  EXPECT_EQ(ExpandPathMacros("<%LOCALAPPDATA%>\\CrashDumps;;;<%TEMP%>", unknown),
            "<%LOCALAPPDATA%>\\CrashDumps;;;C:\\Users\\Ann\\AppData\\Local\\Temp");
}

TEST(PluginRules, AFolderEndingInAStarStandsForItsSubfolders) {
  struct Case {
    std::string folder;
    std::optional<std::string> parent;
  } cases[] = {
      {"C:\\WER\\ReportArchive\\*", "C:\\WER\\ReportArchive\\"},
      {"C:\\WER\\ReportArchive\\*\\", "C:\\WER\\ReportArchive\\"},
      {"C:\\WER\\ReportArchive\\", std::nullopt},
      {"C:\\WER\\Report*", std::nullopt},
      {"C:\\WER\\*.dmp", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SubfoldersOf(c.folder), c.parent) << c.folder;
}

TEST(PluginRules, SelectsValuesFilesAndLines) {
  // Registry values: the name with its ";" anywhere, so the unnamed value
  // and name endings go too; "ALL" in any case.
  struct RegistryCase {
    std::string name, values;
    bool selected;
  } registry[] = {
      {"History1", "History1;History2", true}, {"History2", "History1;History2", false},
      {"", "History1;History2", true},         {"", "History", false},
      {"Item1", "MyItem1;", true},             {"anything", "all", true},
      {"ALL", "ALL;", true},                   {"history1", "History1;", false},
  };
  for (const RegistryCase& c : registry)
    EXPECT_EQ(SelectsRegistryValue(c.name, c.values), c.selected) << c.name << " in " << c.values;
  // Files: "ALL" only in capitals, else whole names without case.
  EXPECT_TRUE(SelectsFile("x.txt", "ALL", SplitPluginValues("ALL")));
  EXPECT_FALSE(SelectsFile("x.txt", "all", SplitPluginValues("all")));
  EXPECT_TRUE(SelectsFile("ALL", "all", SplitPluginValues("all")));
  EXPECT_TRUE(SelectsFile("Index.DAT", "a.txt;index.dat", SplitPluginValues("a.txt;index.dat")));
  EXPECT_FALSE(SelectsFile("index.dat", "*.dat", SplitPluginValues("*.dat")));
  // Lines: the first entry the line begins with, case counting.
  const std::vector<std::string> entries = SplitPluginValues("Dir1=;Dir=;");
  EXPECT_EQ(MatchingEntry("Dir1=C:\\Windows\\", entries), 0u);
  EXPECT_EQ(MatchingEntry("Dir=x", entries), 1u);
  EXPECT_EQ(MatchingEntry("dir1=x", entries), std::nullopt);
  EXPECT_EQ(MatchingEntry("x Dir1=", entries), std::nullopt);
  EXPECT_EQ(MatchingEntry("anything", SplitPluginValues(";")), 0u);
}

TEST(PluginEditorFields, CodesMapToEntriesAndBack) {
  struct Case {
    std::string action, type;
    PluginAction shownAction;
    PluginKind shownKind;
    std::string savedAction, savedType;
  } cases[] = {
      {"REW", "REG", PluginAction::Overwrite, PluginKind::Registry, "REW", "REG"},
      {"DEL", "FILES", PluginAction::Delete, PluginKind::Files, "DEL", "FILES"},
      {"DEL", "TEXTINFILE", PluginAction::Delete, PluginKind::TextInFile, "DEL", "TEXTINFILE"},
      // Codes are exact: others load as no entry and save as empty lines.
      {"del", "Reg", PluginAction::None, PluginKind::None, "", ""},
      {"", " FILES", PluginAction::None, PluginKind::None, "", ""},
  };
  for (const Case& c : cases) {
    PluginFields fields = FieldsFromDefinition({"N", "D", "K", "V", c.action, c.type});
    EXPECT_EQ(fields.action, c.shownAction) << c.action;
    EXPECT_EQ(fields.kind, c.shownKind) << c.type;
    PluginDefinition saved = DefinitionFromFields(fields);
    EXPECT_EQ(saved.name + saved.desc + saved.key + saved.values, "NDKV");
    EXPECT_EQ(saved.action, c.savedAction) << c.action;
    EXPECT_EQ(saved.type, c.savedType) << c.type;
  }
}

TEST(PluginEditorFields, TestRunsOnWhatTheFieldsShow) {
  PluginTestInput input = TestInputFromFields({"N", "D", "K", "V", PluginKind::TextInFile, PluginAction::Overwrite});
  EXPECT_TRUE(input.overwrite);
  EXPECT_EQ(input.kind, PluginKind::TextInFile);
  EXPECT_EQ(input.plugin.type, "TEXTINFILE");
}

}  // namespace
}  // namespace nx
