#pragma once
// The keyword's search through files' texts on a few reader threads, so that
// the disk and the file layer never wait for the walk, nor the walk for them.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/TextSearch.h"

namespace nx {

// Each file is searched as FileTextHolds searches it; the answers come back
// in the order the files were added. Only the file system, the codec and the
// keyword are touched from the readers, so those must be safe to share.
class TextReaders {
public:
  TextReaders(FileSystem& files, const AnsiCodec& codec, const KeywordMatch& keyword, size_t readers);
  // Reads under way are finished, those not begun are dropped.
  ~TextReaders();
  TextReaders(const TextReaders&) = delete;
  TextReaders& operator=(const TextReaders&) = delete;

  void Add(std::string path);
  // The answer for the oldest file not yet taken, once its search is done;
  // nullopt when it is not done within `wait`.
  std::optional<bool> Next(std::chrono::milliseconds wait);
  // Added and not yet taken.
  size_t Waiting() const;

private:
  struct Job {
    std::string path;
    bool done = false, holds = false;
  };
  void Read();

  FileSystem& files_;
  const AnsiCodec& codec_;
  const KeywordMatch& keyword_;
  mutable std::mutex mutex_;
  std::condition_variable queued_, answered_;
  // Jobs in the order added; those from begun_ on wait for a reader.
  std::deque<Job> jobs_;
  size_t begun_ = 0;
  size_t idle_ = 0;       // readers asleep
  bool waiting_ = false;  // the walk waits for the oldest answer
  bool ending_ = false;
  std::vector<std::thread> readers_;
};

}  // namespace nx
