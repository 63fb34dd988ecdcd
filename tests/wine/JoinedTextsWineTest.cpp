// Texts the program joins from several of its own, read in each language
// module as a user of that language meets them: one sentence each, a blank
// wherever two texts meet and never two.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "app/logic/Summary.h"
#include "cleaners/FileDeletion.h"
#include "cleaners/RegistrySectionTools.h"
#include "resources/EnglishTexts.h"
#include "settings/logic/AdvancedSettingsRules.h"
#include "tests/support/ScriptedHost.h"
#include "tests/wine/WineSupport.h"
#include "win32/LanguageModule.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// Fixture for reading texts through a language module; TearDown puts the English texts back as the
// text source, so tests that run later in the same process read the built-in texts again.
class JoinedTextsTest : public testing::Test {
protected:
  void TearDown() override { SetTextSource(&EnglishTexts()); }

  // The texts of one language module, current until the next call.
  void Use(const char* module) {
    texts = std::make_unique<ResourceTexts>();
    // The module is loaded as a data file, so only its resources are read and none of its code
    // runs.
    HMODULE loaded = LoadLibraryExW(Widen(ProgramsFolder() + module).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Require(loaded != nullptr, std::string("load ") + module);
    texts->UseModule(loaded);
    SetTextSource(texts.get());
  }

  std::unique_ptr<ResourceTexts> texts;
};

std::string RegistryDeleteQuestion() {
  ScriptedHost host;
  // Answer 2 to the question, which is No, so nothing is deleted; the last message the host
  // recorded is the joined question itself.
  host.messageAnswers = {2};
  AskDeleteItems(host);
  return host.messages.back();
}

std::string FileDeleteQuestion() {
  ScriptedHost host;
  host.messageAnswers = {2};
  // A total of "0" and a deletion callback that returns an empty result, so only the question's
  // wording is exercised and no file is touched.
  std::string total = "0";
  RunDeleteAction(host, Text(Str::NounTemporaryFiles), total, [](std::uint64_t&) { return DeletionResult{}; });
  return host.messages.back();
}

std::string FullScanSubItems() {
  // Each section name becomes "[section]", so only the words joined around it count; rows 6 and 8
  // are the ones expected to read "Delete cache" and "Delete cookies".
  std::vector<std::string> captions = FullScanCaptions([](SectionCode) { return std::string("[section]"); });
  return captions[6] + "|" + captions[8];
}

std::string CheckedSummary() {
  // One checked row of 900 bytes, and a section total of 900; the last summary line should read "1
  // selected. (900 byte)".
  ResultRows rows{{.caption = "a.tmp", .columns = {"900"}, .checked = true}};
  SectionResults results;
  results.tf.totalSize = "900";
  return SummaryLines(SummaryKindFor(SectionCode::TF), {rows, results}).back();
}

TEST_F(JoinedTextsTest, ReadAsOneSentenceInBothLanguages) {
  struct Case {
    const char* what;
    std::function<std::string()> join;
    std::string english, swedish;
  };
  const Case cases[] = {
      {"registry delete question", RegistryDeleteQuestion,
       "Delete?: Are you sure you want to delete the selected item(s)?",
       "Ta bort?: Är du säker på att du vill ta bort markerade objekt?"},
      {"file delete question", FileDeleteQuestion,
       "Delete?: Are you sure you want to delete the selected temporary files?",
       "Ta bort?: Är du säker på att du vill ta bort markerade temporära filer?"},
      {"full-scan rows under Cache and Cookies", FullScanSubItems, "Delete cache|Delete cookies",
       "Ta bort cachen|Ta bort kakor"},
      {"checked rows with their size", CheckedSummary, "1 selected. (900 byte)", "1 markerade. (900 byte)"},
      {"answers of a question", [] { return Text(Str::DialogYes) + "|" + Text(Str::DialogNo); }, "Yes|No", "Ja|Nej"},
      {"scans that name what they look for",
       [] {
         // FormatText is nested: "TEMP" fills the keyword noun first, and that phrase then fills
         // ScanStarted.
         return FormatText(Text(Str::ScanStarted), {FormatText(Text(Str::NounKeyword), {"TEMP"})}) + "|" +
                FormatText(Text(Str::ScanStarted), {Text(Str::NounRecycleBin)});
       },
       "Scan for key word (\"TEMP\") started.|Scan for files (recycle bin) started.",
       "Sökning efter nyckelordet (\"TEMP\") startad.|Sökning efter filer (papperskorgen) startad."},
  };
  // Each case is read in English and then in Swedish; Use reloads the module every time, so no
  // case sees texts left over from the previous language.
  for (const Case& c : cases) {
    Use("Neatrix.enu");
    EXPECT_EQ(c.join(), c.english) << c.what;
    Use("Neatrix.sve");
    EXPECT_EQ(c.join(), c.swedish) << c.what;
  }
}

}  // namespace
}  // namespace nx::test
