// What the registry walk does when the platform fails it part of the way.
#include <gtest/gtest.h>

#include "cleaners/RegistryWalker.h"
#include "tests/fakes/FakeRegistry.h"

namespace nx::test {
namespace {

TEST(RegistryWalkFailures, AFailedValueListEndsOnlyThatKeysValues) {
  FakeRegistry registry;
  auto key = registry.OpenKey(RootKey::Users, "\\S\\Broken", true);
  for (const char* name : {"A", "B", "C"}) key->WriteString(name, name);
  registry.OpenKey(RootKey::Users, "\\S\\Broken\\Below", true)->WriteString("D", "d");
  registry.OpenKey(RootKey::Users, "\\S\\Later", true)->WriteString("E", "e");
  registry.BreakValuesAt(RootKey::Users, "\\S\\Broken", 1);

  TextList lines;
  CollectSnapshotLines(registry, RootKey::Users, {}, lines);
  EXPECT_EQ(lines, (TextList{"HKEY_USERS\\S\\Broken\\A;;;A", "HKEY_USERS\\S\\Broken\\Below\\D;;;d",
                             "HKEY_USERS\\S\\Later\\E;;;e"}));
}

}  // namespace
}  // namespace nx::test
