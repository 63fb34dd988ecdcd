#pragma once
// The file operations the OS-free code needs. Paths are Windows paths in UTF-8.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace nx {

// Which file a path names: two paths with one identity are hard links of
// one file, not copies. A file with one name is alone; finding out which
// volume and file it is costs more than counting its names, so those stay 0.
struct FileIdentity {
  std::uint32_t links = 1;
  std::uint32_t volume = 0;
  std::uint64_t file = 0;
  bool SameFile(const FileIdentity& other) const {
    return links > 1 && other.links > 1 && volume == other.volume && file == other.file;
  }
};

// A file open for reading from its start; closed when destroyed.
class FileReader {
public:
  virtual ~FileReader() = default;
  // Up to `size` bytes into `buffer`; 0 at the end and after a failure.
  virtual size_t Read(char* buffer, size_t size) = 0;
  // Which file is open; nullopt when the platform cannot tell.
  virtual std::optional<FileIdentity> Identity() = 0;
};

// FileExists, DirectoryExists, ReadFile and OpenForReading may run on
// several threads at once: the keyword scan reads files' texts on a few.
class FileSystem {
public:
  virtual ~FileSystem() = default;
  virtual bool DirectoryExists(std::string_view path) = 0;
  virtual bool FileExists(std::string_view path) = 0;
  // Creates one folder; its parent must exist.
  virtual bool MakeDirectory(std::string_view path) = 0;
  // Opens (or creates) the file, appends the bytes and closes it again; false
  // when the file cannot be opened or written. Never waits for a lock.
  virtual bool AppendToFile(std::string_view path, std::string_view bytes) = 0;
  // The file's bytes, at most `limit` of them; nullopt when it cannot be read.
  virtual std::optional<std::string> ReadFile(std::string_view path, size_t limit = SIZE_MAX) = 0;
  // For files of any size, a block at a time; nullptr when it cannot be
  // opened. Others may go on writing it.
  virtual std::unique_ptr<FileReader> OpenForReading(std::string_view path) = 0;
  // Creates or replaces the file with exactly these bytes. They are on disk
  // before an old file goes; a failure leaves an old file whole.
  virtual bool WriteWholeFile(std::string_view path, std::string_view bytes) = 0;
};

// Text files whose format is fixed as ANSI are written in the system's ANSI
// code page.
class AnsiCodec {
public:
  virtual ~AnsiCodec() = default;
  // A character the code page cannot hold is written as <U+XXXX>, so nothing is
  // lost without a trace.
  virtual std::string ToAnsi(std::string_view utf8) const = 0;
  virtual std::string FromAnsi(std::string ansi) const = 0;
  // nullopt when the code page cannot hold every character, for files that
  // must give back exactly what went in.
  virtual std::optional<std::string> ToAnsiExactly(std::string_view utf8) const = 0;
};

class Clock {
public:
  virtual ~Clock() = default;
  // Local time.
  virtual DateTime Now() const = 0;
};

}  // namespace nx
