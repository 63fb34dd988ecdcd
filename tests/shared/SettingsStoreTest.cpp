/*
 * Checks how SettingsStore reads the application's settings record from a test world's registry,
 * applies the hint and hot-track switches to a form, loads the temporary-file masks and saves the
 * general settings. The fixture builds the world first, then a store over that world's registry,
 * files and folder, plus one record and one RecordingForm that later loads keep filling. Most
 * tests write the setup program's values with WriteSetupDefaults, change single values, load, and
 * then compare three things: the record, the names listed in replaced, and what reached the form.
 * A load with no key at all reports failure, and ApplyDefaultSettings then supplies the built-in
 * values.
 */
#include <gtest/gtest.h>

#include <map>

#include "services/SettingsStore.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Records every value pushed through DisplayOptionsTarget in order, so a test sees both what was
// applied and how many times; one successful load applies each switch once, giving one-element
// vectors.
struct RecordingForm : DisplayOptionsTarget {
  std::vector<bool> hints;
  std::vector<bool> hotTracks;
  void ApplyHints(bool showHints) override { hints.push_back(showHints); }
  void ApplyHotTrack(bool hotTrack) override { hotTracks.push_back(hotTrack); }
};

class SettingsStoreTest : public testing::Test {
protected:
  // world is declared before store and so is built first; store takes its registry, files and
  // folder from it, so reordering the members would hand store references into an unbuilt world.
  SettingsStoreTest() : world(MakeTestWorld()), store(world->registry(), world->files(), world->folder()) {}

  // Returns the open key so a test can overwrite or delete single values after the setup values
  // are written; another spelling of the path lets a test show that key lookup ignores case.
  std::unique_ptr<RegistryKey> WriteSetupDefaults(const char* path = kSettingsKey) {
    return test::WriteSetupDefaults(world->registry(), path);
  }

  // Reuses the fixture's record and form, so a second call in one test overwrites settings and
  // appends to the form's vectors.
  SettingsLoad Load() { return store.LoadSettings(settings, form); }

  std::unique_ptr<TestWorld> world;
  SettingsStore store;
  AppSettings settings;
  RecordingForm form;
};

TEST_F(SettingsStoreTest, SetupDefaultsLoad) {
  WriteSetupDefaults();
  ASSERT_TRUE(Load());
  EXPECT_EQ(settings.ScanDriveLetters[0], "C");
  // Setup names one drive, so only slot 0 holds a letter.
  EXPECT_EQ(settings.ScanDriveLetters[1], "");
  EXPECT_TRUE(settings.HotTrack);
  EXPECT_EQ(settings.MinDups, 2);
  EXPECT_TRUE(settings.ShowHints);
  EXPECT_TRUE(settings.WinTmp);
  EXPECT_FALSE(settings.Logg || settings.LoggScans || settings.LoggDeleted || settings.ZeroLength || settings.Backup);
  // The 15-character setup text gains "00": duplicates and auto complete off.
  EXPECT_EQ(settings.FullScan, "11110101010101100");
  EXPECT_EQ(settings.KWScan, "111111");
  EXPECT_EQ(settings.ExcludeCookies, "");
  // An empty folder means the one beside the program, which is made.
  EXPECT_EQ(settings.BackupDir, world->folder() + "Backup\\");
  // Loading creates the folder on disk, not just the path text.
  EXPECT_TRUE(world->files().DirectoryExists(world->folder() + "Backup"));
  EXPECT_EQ(form.hints, std::vector<bool>{true});
  EXPECT_EQ(form.hotTracks, std::vector<bool>{true});
  // Known although empty: the value was read, which differs from a list that was never read.
  EXPECT_TRUE(settings.ExcludeCookiesKnown);
}

TEST_F(SettingsStoreTest, NamesMatchWithoutRegardToCase) {
  auto key = WriteSetupDefaults("\\SOFTWARE\\neatrix\\SETTINGS");
  key->WriteString("backupdir", "D:\\Saved\\");
  key->WriteString("KWSCAN", "101010");
  // The key path and the value names are spelled in other cases, yet the loaded values are the
  // ones written here, so both lookups ignore case.
  ASSERT_TRUE(Load());
  EXPECT_EQ(settings.BackupDir, "D:\\Saved\\");
  EXPECT_EQ(settings.KWScan, "101010");
}

TEST_F(SettingsStoreTest, FullScanIsPaddedOnlyWhenShort) {
  auto key = WriteSetupDefaults();
  // Each pair is the stored text and the loaded one: the 15-character text gains "00" to make 17,
  // the 18- and 20-character ones stay, and an empty text becomes just "00", so the two characters
  // are appended rather than a fixed length filled.
  for (auto [stored, loaded] :
       std::vector<std::pair<std::string, std::string>>{{"111101010101011", "11110101010101100"},
                                                        {"111101010101011110", "111101010101011110"},
                                                        {"11110101010101111011", "11110101010101111011"},
                                                        {"", "00"}}) {
    // The same value is overwritten each round, so each load sees only the current case.
    key->WriteString("FullScan", stored);
    ASSERT_TRUE(Load()) << stored;
    EXPECT_EQ(settings.FullScan, loaded) << stored;
  }
}

TEST_F(SettingsStoreTest, ScanDrivesFillTheDriveSlots) {
  auto key = WriteSetupDefaults();
  key->WriteString("ScanDrives", "CDE");
  ASSERT_TRUE(Load());
  EXPECT_EQ(settings.ScanDriveLetters[0] + settings.ScanDriveLetters[1] + settings.ScanDriveLetters[2], "CDE");
  // Slots past the third stay empty up to kDriveSlots.
  for (int i = 3; i < kDriveSlots; ++i) EXPECT_EQ(settings.ScanDriveLetters[i], "");

  // An empty list on a second load clears every slot, so letters from the earlier load do not
  // linger.
  key->WriteString("ScanDrives", "");
  ASSERT_TRUE(Load());
  for (const std::string& letter : settings.ScanDriveLetters) EXPECT_EQ(letter, "");
}

// A user's choices, none of them a default, so that a value that was
// replaced shows.
void WriteUserValues(RegistryKey& key) {
  key.WriteString("ScanDrives", "DE");
  WriteBool(key, "HotTrack", false);
  key.WriteInteger("MinDups", 5);
  key.WriteInteger("DupsByContent", 1);
  for (const char* on : {"Logg", "LoggDeleted", "LoggScans", "ZeroLength", "Backup"}) WriteBool(key, on, true);
  for (const char* off : {"ShowHints", "WinTmp"}) WriteBool(key, off, false);
  key.WriteString("FullScan", "101010101010101010");
  key.WriteString("ExcludeCookies", "kept[1].txt;");
  key.WriteString("KWScan", "101010");
  key.WriteString("BackupDir", "D:\\Saved\\");
}

// The record as one text per value, for comparing whole records.
std::map<std::string, std::string> Record(const AppSettings& s) {
  // Switches become "on" or "off" so the map holds every value as text and a failed comparison
  // prints a readable difference.
  auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
  std::string drives;
  // Joining the slots makes a stray letter in any slot change the text.
  for (const std::string& letter : s.ScanDriveLetters) drives += letter;
  // ExcludeCookies carries " (unknown)" when its flag is off, so one comparison covers both the
  // list and whether it was read.
  return {{"ScanDrives", drives},
          {"HotTrack", flag(s.HotTrack)},
          {"MinDups", std::to_string(s.MinDups)},
          {"DupsByContent", std::to_string(s.DupsByContent)},
          {"Logg", flag(s.Logg)},
          {"LoggDeleted", flag(s.LoggDeleted)},
          {"LoggScans", flag(s.LoggScans)},
          {"ShowHints", flag(s.ShowHints)},
          {"WinTmp", flag(s.WinTmp)},
          {"ZeroLength", flag(s.ZeroLength)},
          {"FullScan", s.FullScan},
          {"ExcludeCookies", s.ExcludeCookies + (s.ExcludeCookiesKnown ? "" : " (unknown)")},
          {"KWScan", s.KWScan},
          {"Backup", flag(s.Backup)},
          {"BackupDir", s.BackupDir}};
}

// Each row: one value missing, or stored with another type (text for a
// number, a number for text), and what the record then holds for it; every
// other value keeps the user's choice.
TEST_F(SettingsStoreTest, ADamagedValueIsReplacedAloneByItsDefault) {
  // The built-in backup folder that a damaged BackupDir is expected to take.
  const std::string defaultFolder = world->folder() + "Backup\\";
  struct Case {
    const char* name;
    bool text;           // a text value, mistyped as a number
    std::string loaded;  // what the record holds for it, missing or mistyped
  };
  // FullScan's row expects the 18-character built-in text, not the padded setup one, so a damaged
  // value takes the built-in default rather than the setup program's.
  const Case cases[] = {{"ScanDrives", true, "C"},
                        {"HotTrack", false, "on"},
                        {"MinDups", false, "2"},
                        {"DupsByContent", false, "0"},
                        {"Logg", false, "off"},
                        {"LoggDeleted", false, "off"},
                        {"LoggScans", false, "off"},
                        {"ShowHints", false, "on"},
                        {"WinTmp", false, "on"},
                        {"ZeroLength", false, "off"},
                        {"FullScan", true, "111101010101011110"},
                        // Kept as it was (nothing yet), and not known to be empty.
                        {"ExcludeCookies", true, " (unknown)"},
                        {"KWScan", true, "111111"},
                        {"Backup", false, "on"},  // the user's "on" could have been lost
                        {"BackupDir", true, defaultFolder}};
  // user is filled from an undamaged load and is the baseline every round compares against.
  AppSettings user;
  WriteUserValues(*WriteSetupDefaults());
  const SettingsLoad clean = store.LoadSettings(user, form);
  // The baseline must itself replace nothing, or every row's expected list would be off.
  ASSERT_TRUE(clean && clean.replaced.empty());
  for (const Case& c : cases) {
    for (bool missing : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (missing ? " missing" : " mistyped"));
      // Rewriting the setup and user values each round restores whatever the previous round
      // deleted or retyped.
      auto key = WriteSetupDefaults();
      WriteUserValues(*key);
      // Missing deletes the value; a text value is retyped as the number 0 and a number as the
      // text "0".
      if (missing)
        key->DeleteValue(c.name);
      else if (c.text)
        key->WriteInteger(c.name, 0);
      else
        key->WriteString(c.name, "0");
      // A fresh record each round: ExcludeCookies' row expects the empty text a new record starts
      // with, which a reused record would not show.
      AppSettings loaded;
      const SettingsLoad load = store.LoadSettings(loaded, form);
      ASSERT_TRUE(load);
      // Only the damaged name's entry differs from the baseline, so any other value that changed
      // fails the comparison.
      std::map<std::string, std::string> expected = Record(user);
      expected[c.name] = c.loaded;
      EXPECT_EQ(Record(loaded), expected);
      // The keyword scopes and the duplicates by content are never written by
      // the setup program: missing is no damage.
      const std::string_view name = c.name;
      // Traced: KWScan missing gives false and an empty replaced list; KWScan retyped gives true
      // and {"KWScan"}.
      const bool damage = !(missing && (name == "KWScan" || name == "DupsByContent"));
      EXPECT_EQ(load.replaced, damage ? std::vector<std::string>{c.name} : std::vector<std::string>{});
    }
  }
}

// Four changes: Backup turned on is a valid value and is not listed; Logg is deleted before
// MinDups and FullScan are retyped, yet replaced lists MinDups first, so the list follows the
// store's reading order, not the order of damage.
TEST_F(SettingsStoreTest, EveryReplacedValueIsNamedInReadingOrder) {
  auto key = WriteSetupDefaults();
  WriteBool(*key, "Backup", true);
  key->DeleteValue("Logg");
  key->WriteString("MinDups", "2");
  key->WriteInteger("FullScan", 1);
  const SettingsLoad load = Load();
  ASSERT_TRUE(load);
  EXPECT_EQ(load.replaced, (std::vector<std::string>{"MinDups", "Logg", "FullScan"}));
  // The valid Backup survives alongside the replacements.
  EXPECT_TRUE(settings.Backup);
  EXPECT_EQ(settings.MinDups, 2);
  // The retyped FullScan takes the 18-character built-in default.
  EXPECT_EQ(settings.FullScan, "111101010101011110");
}

// Unattended deletions rely on it: a list that was not read is never empty.
TEST_F(SettingsStoreTest, TheCookieExclusionListIsKnownOnlyWhenRead) {
  auto key = WriteSetupDefaults();
  key->WriteString("ExcludeCookies", "kept[1].txt;");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(settings.ExcludeCookiesKnown);
  // Applying defaults drops the known flag even though the list was read before.
  store.ApplyDefaultSettings(settings, form);
  EXPECT_FALSE(settings.ExcludeCookiesKnown);

  // Retyping the list as a number makes it damage: it is named, its flag stays off, and the text
  // from the earlier load is kept, so only the flag tells that the list was not read.
  key->WriteInteger("ExcludeCookies", 5);
  EXPECT_EQ(Load().replaced, std::vector<std::string>{"ExcludeCookies"});
  EXPECT_FALSE(settings.ExcludeCookiesKnown);
  EXPECT_EQ(settings.ExcludeCookies, "kept[1].txt;");
}

// No key is a machine the setup program has not prepared, not damage: the
// built-in defaults, backup off among them.
TEST_F(SettingsStoreTest, AMissingKeyTakesTheBuiltInDefaults) {
  const SettingsLoad load = Load();
  // No key makes the load report failure, with nothing named as replaced.
  EXPECT_FALSE(load);
  EXPECT_TRUE(load.replaced.empty());
  // On a machine with no key, every mask slot stays empty.
  store.LoadTempMasks(settings);
  for (const std::string& mask : settings.TempMasks) EXPECT_EQ(mask, "");
  // After the failed load the caller applies the built-in values itself.
  store.ApplyDefaultSettings(settings, form);
  EXPECT_EQ(settings.FullScan, "111101010101011110");
  EXPECT_EQ(settings.MinDups, 2);
  EXPECT_EQ(settings.DupsByContent, 0);
  EXPECT_TRUE(settings.HotTrack && settings.WinTmp && settings.ShowHints);
  EXPECT_FALSE(settings.Logg || settings.Backup || settings.ZeroLength);
  EXPECT_EQ(settings.ScanDriveLetters[0], "C");
  EXPECT_EQ(settings.BackupDir, world->folder() + "Backup\\");
  EXPECT_TRUE(world->files().DirectoryExists(world->folder() + "Backup"));
  // back() checks the value applied last, whatever the form received before.
  EXPECT_EQ(form.hints.back(), true);
}

TEST_F(SettingsStoreTest, HintsFollowTheStoredSwitch) {
  auto key = WriteSetupDefaults();
  WriteBool(*key, "ShowHints", false);
  WriteBool(*key, "HotTrack", false);
  ASSERT_TRUE(Load());
  // Each stored false reaches the form exactly once.
  EXPECT_EQ(form.hints, std::vector<bool>{false});
  EXPECT_EQ(form.hotTracks, std::vector<bool>{false});
}

TEST_F(SettingsStoreTest, TempMasksLoadInStoredOrder) {
  std::string fifty;
  // Fifty masks, "*.M0" to "*.M49".
  for (int i = 0; i < 50; ++i) fifty += "*.M" + std::to_string(i) + ";";
  struct Case {
    std::string stored;
    std::vector<std::string> masks;
  };
  for (const Case& c : std::vector<Case>{{"*.BAK;*.OLD;*.TMP;*.*~*;", {"*.BAK", "*.OLD", "*.TMP", "*.*~*"}},
                                         {"*.BAK;*.TMP", {"*.BAK", "*.TMP"}},  // last ";" missing
                                         {"*.BAK;;*.TMP;", {"*.BAK", "", "*.TMP"}},
                                         {"", {}}}) {
    auto key = WriteSetupDefaults();
    key->WriteString("masks", c.stored);
    // The same record is loaded for each case and every slot up to kTempMaskSlots is checked, so
    // after the four-mask case the two-mask case must leave slots 2 and 3 empty.
    store.LoadTempMasks(settings);
    for (size_t i = 0; i < kTempMaskSlots; ++i)
      EXPECT_EQ(settings.TempMasks[i], i < c.masks.size() ? c.masks[i] : "") << c.stored << " slot " << i;
  }
  // Past the 41st the masks are dropped.
  WriteSetupDefaults()->WriteString("masks", fifty);
  store.LoadTempMasks(settings);
  EXPECT_EQ(settings.TempMasks[0], "*.M0");
  EXPECT_EQ(settings.TempMasks[40], "*.M40");
}

TEST_F(SettingsStoreTest, GeneralSettingsSaveAndLoadBack) {
  WriteSetupDefaults();
  // Fields are positional; the checks below show where each ended: the logging and backup switches
  // on, hints off, the folder, the language and the drives "CE".
  GeneralSettings general{true, true, "E:\\Backups\\", true, "Swedish", false, "CE", true};
  ASSERT_TRUE(store.SaveGeneralSettings(general));
  ASSERT_TRUE(Load());
  EXPECT_TRUE(settings.Logg && settings.LoggDeleted && settings.LoggScans && settings.Backup);
  EXPECT_FALSE(settings.ShowHints);
  EXPECT_EQ(settings.BackupDir, "E:\\Backups\\");
  // "CE" is spread over the drive slots, E landing in slot 1.
  EXPECT_EQ(settings.ScanDriveLetters[1], "E");
  // The raw key shows stored values the record lacks, such as Language, and how switches are
  // typed.
  auto key = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  EXPECT_EQ(key->ReadString("Language"), "Swedish");
  EXPECT_EQ(key->ReadInteger("Logg"), 1);  // booleans are 32-bit integers

  // An empty folder leaves the stored one alone.
  general.BackupDir.clear();
  ASSERT_TRUE(store.SaveGeneralSettings(general));
  EXPECT_EQ(key->ReadString("BackupDir"), "E:\\Backups\\");
}

TEST_F(SettingsStoreTest, SavingCreatesTheKey) {
  // A default GeneralSettings on a machine with no key still saves and leaves the key behind.
  ASSERT_TRUE(store.SaveGeneralSettings({}));
  EXPECT_TRUE(world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false));
}

TEST_F(SettingsStoreTest, DateTimesAreEightByteDayCounts) {
  auto key = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, true);
  DateTime moment = At(2004, 5, 12, 14, 3, 11);
  // The time is stored as eight bytes and comes back equal.
  ASSERT_TRUE(WriteDateTime(*key, "LastUpdateCheck", moment));
  EXPECT_EQ(key->ReadBinary("LastUpdateCheck")->size(), 8u);
  EXPECT_EQ(ReadDateTime(*key, "LastUpdateCheck"), moment);
  key->WriteBinary("Short", {1, 2, 3});
  key->WriteBinary("NotANumber", {0, 0, 0, 0, 0, 0, 0xF8, 0x7F});
  key->WriteString("Text", "2004-05-12");
  // Too few bytes, eight bytes that are not a usable number, a value of text type and an absent
  // value each give nullopt rather than a time.
  for (const char* name : {"Short", "NotANumber", "Text", "Missing"})
    EXPECT_EQ(ReadDateTime(*key, name), std::nullopt) << name;
}

}  // namespace
}  // namespace nx::test
