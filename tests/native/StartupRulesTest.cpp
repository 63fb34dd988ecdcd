/*
 * Tests the startup rules with fixed inputs: how a version number is shown and which language is
 * chosen from a stored setting. It also checks how language module paths are derived, which
 * command-line arguments count, the main window's smallest size, and how heights scale with screen
 * DPI.
 */
#include <gtest/gtest.h>

#include "app/logic/StartupRules.h"
#include "services/LanguageChoice.h"
#include "services/ProgramVersion.h"

namespace nx {
namespace {

TEST(StartupRules, VersionTextJoinsTheDigits) {
  EXPECT_EQ(VersionText(kProgramVersion), "2.5.1.2");
  // Each decimal digit of the four-digit number becomes one part.
  EXPECT_EQ(VersionText(3000), "3.0.0.0");
}

TEST(StartupRules, LanguageChoice) {
  struct Case {
    std::optional<std::string> stored;
    int locale;
    const char* current;
  };
  // Only the exact text "Swedish" makes Swedish the current language. The module locale, though,
  // turns Swedish for any casing of it. Any other text, an empty value or no key gives English.
  for (const Case& c : std::vector<Case>{{"English", kLocaleEnglish, "English"},
                                         {"Swedish", kLocaleSwedish, "Swedish"},
                                         {"SWEDISH", kLocaleSwedish, "English"},
                                         {"swedish", kLocaleSwedish, "English"},
                                         {"ENGLISH", kLocaleEnglish, "English"},
                                         {"Svenska", kLocaleEnglish, "English"},
                                         {"", kLocaleEnglish, "English"},
                                         {std::nullopt, kLocaleEnglish, "English"}}) {
    EXPECT_EQ(LanguageModuleLocale(c.stored), c.locale) << c.stored.value_or("(no key)");
    EXPECT_EQ(CurrentLanguageFrom(c.stored), c.current) << c.stored.value_or("(no key)");
  }
}

TEST(StartupRules, LanguageModuleCandidates) {
  using List = std::vector<std::string>;
  // Replaces everything after the last dot with the code, and then with its first two letters. A
  // two-letter code gives only one candidate, and no dot or an empty code gives none.
  EXPECT_EQ(LanguageModuleCandidates("C:\\Program Files\\Neatrix\\Neatrix.exe", "SVE"),
            (List{"C:\\Program Files\\Neatrix\\Neatrix.SVE", "C:\\Program Files\\Neatrix\\Neatrix.SV"}));
  // The last dot counts, even one in a folder name.
  EXPECT_EQ(LanguageModuleCandidates("C:\\Tools.2\\Neatrix", "ENU"), (List{"C:\\Tools.ENU", "C:\\Tools.EN"}));
  EXPECT_EQ(LanguageModuleCandidates("C:\\Neatrix.a.exe", "EN"), (List{"C:\\Neatrix.a.EN"}));
  EXPECT_EQ(LanguageModuleCandidates("C:\\Tools\\Neatrix", "SVE"), List{});
  EXPECT_EQ(LanguageModuleCandidates("C:\\Neatrix.exe", ""), List{});
}

TEST(StartupRules, OnlyAnExactFirstArgumentCounts) {
  using Args = std::vector<std::string>;
  // The argument must be the first one and match in case.
  EXPECT_TRUE(IsAutoScan(Args{"-Scan"}));
  EXPECT_TRUE(IsAutoScan(Args{"-Scan", "-debug"}));
  EXPECT_FALSE(IsAutoScan(Args{"-scan"}));
  EXPECT_FALSE(IsAutoScan(Args{"-debug", "-Scan"}));
  EXPECT_FALSE(IsAutoScan(Args{}));
  EXPECT_TRUE(IsDebugMode(Args{"-debug"}));
  EXPECT_FALSE(IsDebugMode(Args{"-Debug"}));
  EXPECT_FALSE(IsDebugMode(Args{"-Scan", "-debug"}));
}

TEST(StartupRules, MainWindowLimits) {
  // Each side is raised separately to at least 550 by 300.
  EXPECT_EQ(ClampMainWindowSize({200, 200}), (WindowSize{550, 300}));
  EXPECT_EQ(ClampMainWindowSize({550, 300}), (WindowSize{550, 300}));
  EXPECT_EQ(ClampMainWindowSize({551, 301}), (WindowSize{551, 301}));
  EXPECT_EQ(ClampMainWindowSize({1024, 100}), (WindowSize{1024, 300}));
}

TEST(StartupRules, ScaledHeights) {
  // The factor is the DPI over 96, so 120 gives 1.2.
  EXPECT_DOUBLE_EQ(ScaleFactorFor(96), 1.0);
  EXPECT_DOUBLE_EQ(ScaleFactorFor(120), 1.2);
  EXPECT_EQ(ScaledHeight(31, ScaleFactorFor(96)), 31);
  EXPECT_EQ(ScaledHeight(31, ScaleFactorFor(120)), 37);    // 37.2
  EXPECT_EQ(ScaledHeight(201, ScaleFactorFor(120)), 241);  // 241.2
  EXPECT_EQ(ScaledHeight(5, 1.5), 8);                      // 7.5: halves go to even
  EXPECT_EQ(ScaledHeight(3, 1.5), 4);                      // 4.5
}

}  // namespace
}  // namespace nx
