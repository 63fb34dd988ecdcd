/*
 * Checks how the program finds and reads its language modules: which file is loaded for a locale
 * beside a program path, whether each built module holds every string id, and the short language
 * names. Tests copy the built modules into a fresh scratch folder under chosen names. They then
 * call LoadLanguageModule with a locale and a program path, and read the Exit toolbar text through
 * ResourceTexts to see which module came in.
 */
#include <gtest/gtest.h>

#include "services/LanguageChoice.h"
#include "tests/wine/WineSupport.h"
#include "win32/LanguageModule.h"
#include "win32/UserLocale.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// A folder with a program name and language modules under the given names.
std::string FolderWithModules(std::initializer_list<std::pair<const char*, const char*>> modules) {
  std::string folder = FreshScratchFolder();
  // CopyFileW is called with FALSE as its last argument, so an existing target is overwritten; the
  // same built file may be copied under two names.
  for (auto [built, name] : modules)
    Require(CopyFileW(Widen(ProgramsFolder() + built).c_str(), Widen(folder + name).c_str(), FALSE),
            std::string("copy ") + built);
  return folder;
}

std::string ExitTextOf(HMODULE module) {
  ResourceTexts texts;
  texts.UseModule(module);
  return texts.Get(Str::ToolbarExit);
}

TEST(LanguageModule, ThreeLetterEndingFirst) {
  // The three-letter file wins even when the two-letter one exists.
  std::string folder = FolderWithModules({{"Neatrix.sve", "Neatrix.SVE"}, {"Neatrix.enu", "Neatrix.SV"}});
  // Getting Swedish text shows that SVE was taken, because SV holds the English module.
  HMODULE module = LoadLanguageModule(kLocaleSwedish, folder + "Neatrix.exe");
  ASSERT_TRUE(module);
  EXPECT_EQ(ExitTextOf(module), "Avsluta");
}

TEST(LanguageModule, TwoLetterEndingWhenTheThreeLetterFileIsAbsent) {
  std::string folder = FolderWithModules({{"Neatrix.sve", "Neatrix.SV"}});
  // Only the two-letter name exists, so the loader falls back to it.
  HMODULE module = LoadLanguageModule(kLocaleSwedish, folder + "Neatrix.exe");
  ASSERT_TRUE(module);
  EXPECT_EQ(ExitTextOf(module), "Avsluta");
}

TEST(LanguageModule, NoModuleWithoutADotOrAFile) {
  // The first call gives a program path with no dot, so no language ending can replace one; the
  // second asks for English in a folder that holds only Swedish files.
  std::string folder = FolderWithModules({{"Neatrix.sve", "Neatrix.SVE"}, {"Neatrix.sve", "NeatrixSVE"}});
  EXPECT_FALSE(LoadLanguageModule(kLocaleSwedish, folder + "Neatrix"));
  EXPECT_FALSE(LoadLanguageModule(kLocaleEnglish, folder + "Neatrix.exe"));
}

TEST(LanguageModule, BothModulesHoldEveryText) {
  for (const char* name : {"Neatrix.enu", "Neatrix.sve"}) {
    HMODULE module = LoadLibraryExW(Widen(ProgramsFolder() + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(module) << name;
    // Every id from kFirstStringId up to, but not including, kFirstStringId + kStringCount. With a
    // buffer size of 0, LoadStringW stores a pointer to the resource text and returns its length,
    // so a 0 means the string is missing or empty.
    for (unsigned id = kFirstStringId; id < kFirstStringId + kStringCount; ++id) {
      wchar_t* text = nullptr;
      EXPECT_GT(LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0), 0) << name << " " << id;
    }
    FreeLibrary(module);
  }
}

TEST(LanguageModule, AbbreviatedNames) {
  EXPECT_EQ(AbbreviatedLanguageName(kLocaleEnglish), "ENU");
  EXPECT_EQ(AbbreviatedLanguageName(kLocaleSwedish), "SVE");
}

}  // namespace
}  // namespace nx::test
