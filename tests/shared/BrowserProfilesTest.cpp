// Today's browsers found through their folders and their own profile lists.
#include <gtest/gtest.h>

#include "cleaners/internet/BrowserProfiles.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Builds a user profile tree under the test folder. Local and Roaming stand in for the two
// application data folders passed in UserFolders, without a trailing backslash.
class BrowserProfiles : public testing::Test {
protected:
  // Makes every missing folder of the path (ending in "\").
  void Folders(const std::string& path) {
    // The search starts past the test folder itself, so only folders below it are made. For
    // example, "…Local\A\" makes "…Local" and then "…Local\A", one per backslash.
    for (size_t slash = path.find('\\', world->folder().size()); slash != std::string::npos;
         slash = path.find('\\', slash + 1))
      world->files().MakeDirectory(path.substr(0, slash));
  }
  void File(const std::string& path, const std::string& bytes) {
    // The parent folders are made first, cutting the path at its last backslash.
    Folders(path.substr(0, path.rfind('\\') + 1));
    world->WriteFile(path, bytes);
  }
  // Each profile reads "label | folder | cache folder", with both paths taken relative to the test
  // folder.
  std::vector<std::string> Found() {
    std::vector<std::string> found;
    for (const BrowserProfile& p : FindBrowserProfiles(world->files(), folders))
      found.push_back(p.label + " | " + p.folder.substr(world->folder().size()) + " | " +
                      p.cacheFolder.substr(world->folder().size()));
    return found;
  }

  std::unique_ptr<TestWorld> world = MakeTestWorld();
  std::string local = world->folder() + "Local\\", roaming = world->folder() + "Roaming\\";
  UserFolders folders{world->folder() + "Local", world->folder() + "Roaming"};
};

// Chrome's profiles come from the info_cache in Local State. "Gone", which has no folder, and ".."
// are left out, and each label carries the profile name. Edge with no list and Vivaldi with a
// damaged one each give only their Default folder, labelled with the bare browser name. Firefox
// reads profiles.ini, turns "/" into "\" and drops the profile whose folder is missing. Opera and
// Firefox keep their cache under the same path in Local.
TEST_F(BrowserProfiles, EachBrowsersProfilesAsItsOwnListNamesThem) {
  Folders(local);
  Folders(roaming);
  // Empty Local and Roaming folders give no profiles.
  EXPECT_TRUE(Found().empty());

  const std::string chrome = local + "Google\\Chrome\\User Data\\";
  File(chrome + "Local State", R"({"profile":{"info_cache":{"Default":{},"Profile 1":{},"Gone":{},"..":{}}}})");
  Folders(chrome + "Default\\");
  Folders(chrome + "Profile 1\\");
  // Without its list, the default profile; a damaged list does the same.
  Folders(local + "Microsoft\\Edge\\User Data\\Default\\");
  File(local + "Vivaldi\\User Data\\Local State", "{\"profile\":");
  Folders(local + "Vivaldi\\User Data\\Default\\");
  Folders(roaming + "Opera Software\\Opera Stable\\");
  File(roaming + "Mozilla\\Firefox\\profiles.ini",
       "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/ab.default\r\n\r\n"
       "[Profile1]\r\nName=gone\r\nIsRelative=1\r\nPath=Profiles/gone\r\n\r\n[General]\r\nVersion=2\r\n");
  Folders(roaming + "Mozilla\\Firefox\\Profiles\\ab.default\\");

  EXPECT_EQ(Found(), (std::vector<std::string>{
                         "Google Chrome (Default) | Local\\Google\\Chrome\\User Data\\Default\\ | "
                         "Local\\Google\\Chrome\\User Data\\Default\\",
                         "Google Chrome (Profile 1) | Local\\Google\\Chrome\\User Data\\Profile 1\\ | "
                         "Local\\Google\\Chrome\\User Data\\Profile 1\\",
                         "Microsoft Edge | Local\\Microsoft\\Edge\\User Data\\Default\\ | "
                         "Local\\Microsoft\\Edge\\User Data\\Default\\",
                         "Vivaldi | Local\\Vivaldi\\User Data\\Default\\ | Local\\Vivaldi\\User Data\\Default\\",
                         "Opera | Roaming\\Opera Software\\Opera Stable\\ | Local\\Opera Software\\Opera Stable\\",
                         "Firefox | Roaming\\Mozilla\\Firefox\\Profiles\\ab.default\\ | "
                         "Local\\Mozilla\\Firefox\\Profiles\\ab.default\\",
                     }));
}

TEST_F(BrowserProfiles, CachesAreTheBrowsersOwnFolders) {
  Folders(local + "BraveSoftware\\Brave-Browser\\User Data\\Default\\");
  File(roaming + "Mozilla\\Firefox\\profiles.ini", "[Profile0]\nPath=Profiles/x\n");
  Folders(roaming + "Mozilla\\Firefox\\Profiles\\x\\");
  std::vector<std::string> caches;
  for (const BrowserProfile& p : FindBrowserProfiles(world->files(), folders))
    for (const std::string& cache : CacheFolders(p)) caches.push_back(cache.substr(world->folder().size()));
  EXPECT_EQ(caches, (std::vector<std::string>{
                        "Local\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Cache\\Cache_Data\\",
                        "Local\\BraveSoftware\\Brave-Browser\\User Data\\Default\\Code Cache\\",
                        "Local\\BraveSoftware\\Brave-Browser\\User Data\\Default\\GPUCache\\",
                        "Local\\Mozilla\\Firefox\\Profiles\\x\\cache2\\",
                    }));
}

}  // namespace
}  // namespace nx::test
