// What the advanced settings window's Apply writes, on the fakes and on the
// real registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/SettingsStore.h"
#include "settings/logic/AdvancedSettingsRules.h"
#include "tests/support/SetupDefaults.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// One set of advanced values that touches every page. The fixture builds a new world, new values
// and an empty settings record for each test.
class AdvancedSettingsSaveTest : public testing::Test {
protected:
  AdvancedSettingsSaveTest() {
    // The masks are given in lower case, and the stored form checked below is upper case with ";"
    // after each mask.
    values.masks = {"*.bak", "~*.tmp"};
    values.fullScan = "101010101010101010";
    values.hotKeys = "1D";
    values.cookies = {"a.example", "b.example"};
    values.ns4xCache = true;
    values.kwScan = "110011";
    values.minDups = 5;
    values.dupsByContent = true;
  }
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  AdvancedValues values;
  AppSettings settings;
};

// With the settings key in place, each value is written in its registry form: masks upper-cased
// and joined with ";", booleans as 1 or 0 (the caches left unticked read 0), and cookies joined
// with a trailing ";". The record passed in gets the same strings.
TEST_F(AdvancedSettingsSaveTest, EveryPageInItsFormWithTheRecordFollowing) {
  auto key = WriteSetupDefaults(world->registry());
  SaveAdvancedSettings(world->registry(), values, "C:\\Neatrix\\Neatrix.exe", settings);
  EXPECT_EQ(key->ReadString("masks"), "*.BAK;~*.TMP;");
  EXPECT_EQ(key->ReadString("FullScan"), "101010101010101010");
  EXPECT_EQ(key->ReadString("HotKeys"), "1D");
  EXPECT_EQ(key->ReadString("ExcludeCookies"), "a.example;b.example;");
  EXPECT_EQ(key->ReadString("KWScan"), "110011");
  EXPECT_EQ(key->ReadInteger("MinDups"), 5);
  EXPECT_EQ(key->ReadInteger("DupsByContent"), 1);
  EXPECT_EQ(key->ReadInteger("NS4xCache"), 1);
  EXPECT_EQ(key->ReadInteger("NS6xCache"), 0);
  EXPECT_EQ(key->ReadInteger("WinTmp"), 0);
  EXPECT_EQ(settings.FullScan, "101010101010101010");
  EXPECT_EQ(settings.ExcludeCookies, "a.example;b.example;");
  EXPECT_EQ(settings.KWScan, "110011");
}

// No WriteSetupDefaults here, so the key does not exist at first. Afterwards only KWScan and the
// three cache values are stored. The record keeps FullScan "kept" and empty cookies, so the steps
// before the cache step neither wrote the registry nor changed the record.
TEST_F(AdvancedSettingsSaveTest, WithoutTheSettingsKeyTheCacheStepCreatesItAndOnlyTheStepsAfterItWrite) {
  settings.FullScan = "kept";
  SaveAdvancedSettings(world->registry(), values, "C:\\Neatrix\\Neatrix.exe", settings);
  // create is false, so this asserts that saving made the key.
  auto key = world->registry().OpenKey(RootKey::CurrentUser, kSettingsKey, false);
  ASSERT_TRUE(key);
  std::vector<std::string> names;
  for (const RegistryValue& value : key->Values()) names.push_back(value.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KWScan", "NS4xCache", "NS6xCache", "OP6xCache"}));
  EXPECT_EQ(settings.FullScan, "kept");
  EXPECT_EQ(settings.ExcludeCookies, "");
}

}  // namespace
}  // namespace nx::test
