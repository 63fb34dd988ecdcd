// The native test world: an in-memory registry and file system.
#include <algorithm>
#include <map>
#include <set>

#include "core/TextUtil.h"
#include "tests/fakes/FakeRegistry.h"
#include "tests/support/TestWorld.h"

namespace nx::test {
namespace {

// Hands out a copy of the file as it was when opened, a little at a time, so
// that a reader meets block boundaries even in small files.
class StringReader : public FileReader {
public:
  explicit StringReader(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t count = std::min({size, kMostPerRead, bytes_.size() - at_});
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return count;
  }

private:
  static constexpr size_t kMostPerRead = 7;
  std::string bytes_;
  size_t at_ = 0;
};

// Paths compare without regard to case, as on Windows.
class FakeFileSystem : public FileSystem {
public:
  FakeFileSystem() { folders_.insert(""); }

  bool DirectoryExists(std::string_view path) override { return folders_.count(Key(path)) > 0; }
  bool FileExists(std::string_view path) override { return files_.count(Key(path)) > 0; }

  bool MakeDirectory(std::string_view path) override {
    std::string key = Key(path);
    if (folders_.count(key) || files_.count(key) || !folders_.count(Parent(key))) return false;
    folders_.insert(key);
    return true;
  }

  bool AppendToFile(std::string_view path, std::string_view bytes) override {
    std::string key = Key(path);
    if (folders_.count(key) || !folders_.count(Parent(key))) return false;
    files_[key] += bytes;
    return true;
  }

  std::optional<std::string> ReadFile(std::string_view path, size_t limit) override {
    auto it = files_.find(Key(path));
    if (it == files_.end()) return std::nullopt;
    return it->second.substr(0, limit);
  }

  std::unique_ptr<FileReader> OpenForReading(std::string_view path) override {
    auto it = files_.find(Key(path));
    if (it == files_.end()) return nullptr;
    return std::make_unique<StringReader>(it->second);
  }

  bool WriteWholeFile(std::string_view path, std::string_view bytes) override {
    std::string key = Key(path);
    if (folders_.count(key) || !folders_.count(Parent(key))) return false;
    files_[key] = std::string(bytes);
    return true;
  }

  std::optional<std::string> Read(const std::string& path) {
    auto it = files_.find(Key(path));
    return it == files_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void Write(const std::string& path, const std::string& bytes) { files_[Key(path)] = bytes; }
  void AddFolder(const std::string& path) { folders_.insert(Key(path)); }

private:
  static std::string Key(std::string_view path) {
    std::string key = UpperAscii(path);
    while (!key.empty() && key.back() == '\\') key.pop_back();
    return key;
  }
  static std::string Parent(const std::string& key) {
    size_t slash = key.rfind('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
  }

  std::set<std::string> folders_;
  std::map<std::string, std::string> files_;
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
    files_.AddFolder("C:");
    files_.AddFolder("C:\\Program Files");
    files_.AddFolder("C:\\Program Files\\Neatrix");
  }
  Registry& registry() override { return registry_; }
  FileSystem& files() override { return files_; }
  const AnsiCodec& codec() override { return codec_; }
  ShellLinks& links() override { return links_; }
  std::optional<std::string> ReadFile(const std::string& path) override { return files_.Read(path); }
  void WriteFile(const std::string& path, const std::string& bytes) override { files_.Write(path, bytes); }
  void WriteExpandable(std::string_view path, std::string_view name, std::string_view text) override {
    registry_.WriteExpandable(RootKey::CurrentUser, path, name, text);
  }
  void MakeReadOnly(std::string_view path) override { registry_.MakeReadOnly(RootKey::CurrentUser, path); }

private:
  FakeRegistry registry_;
  FakeFileSystem files_;
  PassThroughCodec codec_;
  FakeShellLinks links_{files_};
};

}  // namespace

std::unique_ptr<TestWorld> MakeTestWorld() {
  return std::make_unique<FakeWorld>();
}

}  // namespace nx::test
