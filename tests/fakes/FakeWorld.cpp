// The native test world: an in-memory registry and file system.
#include <algorithm>
#include <map>
#include <vector>

#include "core/FileFind.h"
#include "core/FileRemoval.h"
#include "core/TextUtil.h"
#include "services/Masks.h"
#include "tests/fakes/FakeRegistry.h"
#include "tests/fakes/LatinCaseFolding.h"
#include "tests/support/TestGuard.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Hands out a copy of the file as it was when opened, a little at a time, so
// that a reader meets block boundaries even in small files.
class StringReader : public FileReader {
public:
  // Keeps its own copy of the bytes, so later writes to the file do not reach an open reader.
  StringReader(std::string bytes, FileIdentity identity) : bytes_(std::move(bytes)), identity_(identity) {}
  size_t Read(char* buffer, size_t size) override {
    // A 20-byte file read into a 100-byte buffer returns 7, 7 and 6 bytes, then 0.
    const size_t count = std::min({size, kMostPerRead, bytes_.size() - at_});
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return count;
  }
  std::optional<FileIdentity> Identity() override { return identity_; }

private:
  static constexpr size_t kMostPerRead = 7;
  std::string bytes_;
  FileIdentity identity_;
  size_t at_ = 0;
};

// Paths compare without regard to case, as on Windows; names keep the case
// they were made with. Listing and removal follow the platform's rules that
// the sections rely on: a read-only file is not deleted, only an empty folder
// is removed, and a folder's listing starts with "." and "..".
class FakeFileSystem : public FileSystem, public FileFinder, public FileRemoval {
public:
  // The root entry "" is a folder, so that drives such as "C:", whose parent is "", can be created
  // under it.
  FakeFileSystem() { entries_[""] = {"", "", kAttrDirectory}; }

  bool DirectoryExists(std::string_view path) override { return IsFolder(Find(path)); }
  bool FileExists(std::string_view path) override { return IsFile(Find(path)); }

  bool MakeDirectory(std::string_view path) override {
    // Creates only one level: the path must be free and its parent must already be a folder.
    if (Find(path) || !IsFolder(Find(Parent(Key(path))))) return false;
    entries_[Key(path)] = {Trimmed(path), "", kAttrDirectory};
    return true;
  }

  bool AppendToFile(std::string_view path, std::string_view bytes) override {
    Entry* entry = Find(path);
    if (IsFolder(entry) || !IsFolder(Find(Parent(Key(path))))) return false;
    // A new file gets the archive attribute and a fresh id. ShareBytes then copies the new
    // contents to every hard link of the file.
    if (!entry) entry = &(entries_[Key(path)] = {Trimmed(path), "", kAttrArchive, ++lastId_});
    entry->bytes += bytes;
    ShareBytes(*entry);
    return true;
  }

  std::optional<std::string> ReadFile(std::string_view path, size_t limit) override {
    Entry* entry = Find(path);
    if (!IsFile(entry)) return std::nullopt;
    // A limit beyond the file's size returns the whole file.
    return entry->bytes.substr(0, limit);
  }

  std::unique_ptr<FileReader> OpenForReading(std::string_view path) override {
    Entry* entry = Find(path);
    if (!IsFile(entry)) return nullptr;
    // The drive's letter stands for its volume.
    auto links = std::count_if(entries_.begin(), entries_.end(),
                               [&](const auto& item) { return item.second.id == entry->id; });
    FileIdentity identity;
    // Only a file with a second name gets an identity. For example, one hard link under C: gives 2
    // links, volume 'C' and the shared id.
    if (links > 1) identity = {static_cast<std::uint32_t>(links), static_cast<std::uint32_t>(Key(path)[0]), entry->id};
    return std::make_unique<StringReader>(entry->bytes, identity);
  }

  // An old file keeps its attributes, archive marks the change; a read-only
  // one is not replaced.
  bool WriteWholeFile(std::string_view path, std::string_view bytes) override {
    // Write keeps an existing file's attributes, and the archive mark is then added in either
    // case.
    Entry* entry = Find(path);
    if (IsFolder(entry) || !IsFolder(Find(Parent(Key(path))))) return false;
    if (entry && (entry->attributes & kAttrReadOnly)) return false;
    Write(std::string(path), std::string(bytes));
    Find(path)->attributes |= kAttrArchive;
    return true;
  }

  std::unique_ptr<FindSearch> FindFirst(std::string_view pattern, std::uint32_t filter) override {
    // "C:\Data\*.txt" lists "C:\DATA" with the mask "*.txt". A pattern without a backslash lists
    // the entries under the root "", such as the drives.
    const size_t slash = pattern.rfind('\\');
    const std::string folder = Key(pattern.substr(0, slash == std::string_view::npos ? 0 : slash));
    const std::string_view mask = pattern.substr(slash == std::string_view::npos ? 0 : slash + 1);
    // "*.*" is everything to the platform, names without a dot too.
    const bool all = mask == "*" || mask == "*.*";
    std::vector<FindEntry> found;
    // Every folder but a drive's root lists itself and its parent.
    if (IsFolder(Find(folder)) && folder.find('\\') != std::string::npos && PassesFilter(kAttrDirectory, filter))
      for (const char* dots : {".", ".."})
        if (all || Mask(mask).Matches(dots)) found.push_back({dots, kAttrDirectory, 0, 0});
    // Scans every entry. The name comes from the path as written, so the listing keeps the
    // original case.
    for (const auto& [key, entry] : entries_) {
      if (key.empty() || Parent(key) != folder) continue;
      const std::string name = entry.path.substr(entry.path.rfind('\\') + 1);
      if ((all || Mask(mask).Matches(name)) && PassesFilter(entry.attributes, filter))
        found.push_back({name, entry.attributes, entry.bytes.size(), 0});
    }
    // The listing is a snapshot, so changes made during the search do not show in it.
    return std::make_unique<Listing>(std::move(found));
  }

  std::optional<std::uint32_t> Attributes(std::string_view path) override {
    Entry* entry = Find(path);
    if (!entry) return std::nullopt;
    return entry->attributes;
  }

  bool SetAttributes(std::string_view path, std::uint32_t attributes) override {
    Entry* entry = Find(path);
    if (!entry) return Fail("The system cannot find the file specified.");
    // The directory bit always keeps its old value and cannot be set or cleared here.
    entry->attributes = (attributes & ~kAttrDirectory) | (entry->attributes & kAttrDirectory);
    return true;
  }

  bool RemoveFile(std::string_view path) override {
    Entry* entry = Find(path);
    // A folder gives the same "cannot find" text as a missing file.
    if (!IsFile(entry)) return Fail("The system cannot find the file specified.");
    if (entry->attributes & kAttrReadOnly) return Fail("Access is denied.");
    entries_.erase(Key(path));
    return true;
  }

  bool RenameFile(std::string_view from, std::string_view to) override {
    Entry* entry = Find(from);
    if (!IsFile(entry)) return Fail("The system cannot find the file specified.");
    // An existing target, or a missing parent folder for the target, fails with this text.
    if (Find(to) || !IsFolder(Find(Parent(Key(to))))) return Fail("Cannot create a file when that file already exists.");
    // The moved entry keeps its id, so it stays linked to any other names of the file.
    Entry moved = *entry;
    moved.path = Trimmed(to);
    entries_.erase(Key(from));
    entries_[Key(to)] = std::move(moved);
    return true;
  }

  bool RemoveFolder(std::string_view path) override {
    if (!IsFolder(Find(path))) return Fail("The system cannot find the file specified.");
    const std::string key = Key(path);
    for (const auto& [other, entry] : entries_)
      if (Parent(other) == key && !other.empty()) return Fail("The directory is not empty.");
    entries_.erase(key);
    return true;
  }

  // The bin takes a file or a whole folder.
  bool MoveToRecycleBin(std::string_view path) override {
    // Read-only files are taken as well. The prefix with a backslash keeps "C:\A" from taking
    // "C:\AB".
    if (!Find(path)) return Fail("The system cannot find the file specified.");
    const std::string key = Key(path);
    std::erase_if(entries_, [&](const auto& item) { return item.first == key || item.first.starts_with(key + "\\"); });
    return true;
  }

  // Returns the text of the most recent failure; a success does not clear it.
  std::string LastErrorText() override { return lastError_; }

  std::optional<std::string> Read(const std::string& path) {
    Entry* entry = Find(path);
    return IsFile(entry) ? std::optional<std::string>(entry->bytes) : std::nullopt;
  }
  void Write(const std::string& path, const std::string& bytes) {
    Entry* entry = Find(path);
    // An existing file keeps its attributes and id, and its hard links get the new bytes. A new
    // file gets the archive attribute and a fresh id.
    if (entry) {
      entry->bytes = bytes;
      ShareBytes(*entry);
    } else {
      entries_[Key(path)] = {Trimmed(path), bytes, kAttrArchive, ++lastId_};
    }
  }
  // A second name of the file: one identity, one content.
  bool MakeHardLink(const std::string& link, const std::string& target) {
    Entry* entry = Find(target);
    // The target must be a file, the link name must be free, and the link's folder must exist.
    if (!IsFile(entry) || Find(link) || !IsFolder(Find(Parent(Key(link))))) return false;
    // The copy shares the target's id and bytes. Later writes keep both names equal through
    // ShareBytes.
    Entry second = *entry;
    second.path = Trimmed(link);
    entries_[Key(link)] = std::move(second);
    return true;
  }
  // Creates or replaces the entry without checking for a parent, so a test can place folders
  // anywhere.
  void AddFolder(const std::string& path) { entries_[Key(path)] = {Trimmed(path), "", kAttrDirectory}; }

private:
  struct Entry {
    std::string path;  // as made, without a trailing "\"
    std::string bytes;
    std::uint32_t attributes = 0;
    std::uint64_t id = 0;  // shared by the hard links of one file
  };

  void ShareBytes(const Entry& changed) {
    // Walks every entry on each change, to copy the bytes to the file's other names.
    for (auto& [key, entry] : entries_)
      if (entry.id == changed.id && &entry != &changed) entry.bytes = changed.bytes;
  }

  class Listing : public FindSearch {
  public:
    explicit Listing(std::vector<FindEntry> entries) : entries_(std::move(entries)) {}
    bool Next(FindEntry& entry) override {
      if (next_ == entries_.size()) return false;
      entry = entries_[next_++];
      return true;
    }

  private:
    std::vector<FindEntry> entries_;
    size_t next_ = 0;
  };

  static std::string Trimmed(std::string_view path) {
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
  }
  // "c:\data\" becomes the key "C:\DATA".
  static std::string Key(std::string_view path) { return UpperAscii(Trimmed(path)); }
  static std::string Parent(const std::string& key) {
    // The parent of "C:\DATA" is "C:", and the parent of "C:" is "".
    size_t slash = key.rfind('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
  }
  static bool IsFolder(const Entry* entry) { return entry && (entry->attributes & kAttrDirectory); }
  static bool IsFile(const Entry* entry) { return entry && !(entry->attributes & kAttrDirectory); }

  Entry* Find(std::string_view path) {
    auto it = entries_.find(Key(path));
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
  }

  std::map<std::string, Entry> entries_;
  // Pre-incremented, so the first file gets id 1 and folders keep 0.
  std::uint64_t lastId_ = 0;
  std::string lastError_;
};

// UTF-8 passes through; the real code page is tested under Wine.
class PassThroughCodec : public AnsiCodec {
public:
  std::string ToAnsi(std::string_view utf8) const override { return std::string(utf8); }
  std::string FromAnsi(std::string ansi) const override { return ansi; }
  std::optional<std::string> ToAnsiExactly(std::string_view utf8) const override { return std::string(utf8); }
};

// A shortcut is a file that begins with a mark and holds the settings one a
// line; anything else is no shortcut. Like the platform's, it never checks
// the target.
class FakeShellLinks : public ShellLinks {
public:
  explicit FakeShellLinks(FileSystem& files) : files_(files) {}

  std::optional<ShellLinkFields> Load(std::string_view linkFile) override {
    std::optional<std::string> text = files_.ReadFile(linkFile);
    if (!text || !text->starts_with(kMark)) return std::nullopt;
    std::vector<std::string> lines;
    // The loop runs while start is at most the size, so text ending in "\n" gives an empty last
    // line. Save writes eight lines with no final newline, so its files load back; with a trailing
    // newline there would be nine lines and the load would fail.
    for (size_t start = kMark.size(); start <= text->size();) {
      size_t end = std::min(text->find('\n', start), text->size());
      lines.push_back(text->substr(start, end - start));
      start = end + 1;
    }
    if (lines.size() != 8) return std::nullopt;
    return ShellLinkFields{.target = lines[0],
                           .arguments = lines[1],
                           .workingDirectory = lines[2],
                           .description = lines[3],
                           .iconFile = lines[4],
                           .iconIndex = std::stoi(lines[5]),
                           .hotKey = static_cast<std::uint16_t>(std::stoi(lines[6])),
                           .showCommand = std::stoi(lines[7])};
  }

  bool Save(std::string_view linkFile, const ShellLinkFields& f) override {
    // Fails when the file cannot be written, for example when it is read-only. The icon index is
    // saved as 0 when there is no icon file.
    return files_.WriteWholeFile(linkFile, std::string(kMark) + f.target + "\n" + f.arguments + "\n" +
                                               f.workingDirectory + "\n" + f.description + "\n" + f.iconFile + "\n" +
                                               std::to_string(f.iconFile.empty() ? 0 : f.iconIndex) + "\n" +
                                               std::to_string(f.hotKey) + "\n" + std::to_string(f.showCommand));
  }

private:
  static constexpr std::string_view kMark = "fake shell link\n";
  FileSystem& files_;
};

class FakeWorld : public TestWorld {
public:
  FakeWorld() {
    folder_ = "C:\\Program Files\\Neatrix\\";
    // The program's folders exist from the start, because writing a file needs its parent folder.
    files_.AddFolder("C:");
    files_.AddFolder("C:\\Program Files");
    files_.AddFolder("C:\\Program Files\\Neatrix");
  }
  Registry& registry() override { return registry_; }
  FileSystem& files() override { return files_; }
  const AnsiCodec& codec() override { return codec_; }
  const CaseFolding& folding() override { return folding_; }
  ShellLinks& links() override { return links_; }
  FileFinder& finder() override { return files_; }
  FileRemoval& removal() override { return files_; }
  const DeletionGuard& guard() override { return guard_; }
  std::string DriveFolder() override {
    // Calling again only replaces the two folder entries; files already inside them stay, since
    // each child is a separate entry.
    files_.AddFolder("U:");
    files_.AddFolder("U:\\Fixture");
    return "U:\\Fixture\\";
  }
  std::optional<std::string> ReadFile(const std::string& path) override { return files_.Read(path); }
  void WriteFile(const std::string& path, const std::string& bytes) override { files_.Write(path, bytes); }
  bool MakeHardLink(const std::string& link, const std::string& target) override {
    return files_.MakeHardLink(link, target);
  }
  void WriteStored(std::string_view path, std::string_view name, const StoredValue& stored) override {
    registry_.WriteStored(RootKey::CurrentUser, path, name, stored);
  }
  void MakeReadOnly(std::string_view path) override { registry_.MakeReadOnly(RootKey::CurrentUser, path); }

private:
  FakeRegistry registry_;
  FakeFileSystem files_;
  PassThroughCodec codec_;
  LatinCaseFolding folding_;
  // links_ is declared after files_, so files_ is constructed before links_ takes a reference to
  // it.
  FakeShellLinks links_{files_};
  TablePathSpelling spelling_;
  // guard_ is declared after spelling_, so spelling_ exists before it is handed to the guard.
  DeletionGuard guard_{FakeProtectedPlaces(), spelling_};
};

}  // namespace

std::unique_ptr<TestWorld> MakeTestWorld() {
  // Each call gives a new world with its own empty registry and files.
  return std::make_unique<FakeWorld>();
}

}  // namespace nx::test
