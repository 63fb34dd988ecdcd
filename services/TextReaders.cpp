#include "services/TextReaders.h"

#include <algorithm>

namespace nx {

TextReaders::TextReaders(FileSystem& files, const AnsiCodec& codec, const KeywordMatch& keyword, size_t readers)
    : files_(files), codec_(codec), keyword_(keyword) {
  for (size_t i = 0; i < std::max<size_t>(readers, 1); ++i) readers_.emplace_back([this] { Read(); });
}

TextReaders::~TextReaders() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  for (std::thread& reader : readers_) reader.join();
}

void TextReaders::Add(std::string path) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path)});
  }
  queued_.notify_one();
}

std::optional<bool> TextReaders::Next(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  if (!answered_.wait_for(lock, wait, [this] { return !jobs_.empty() && jobs_.front().done; })) return std::nullopt;
  const bool holds = jobs_.front().holds;
  jobs_.pop_front();
  --begun_;
  return holds;
}

size_t TextReaders::Waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void TextReaders::Read() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return ending_ || begun_ < jobs_.size(); });
    if (ending_) return;
    // A deque keeps its other elements where they are as the front is taken.
    Job& job = jobs_[begun_++];
    lock.unlock();
    bool holds = false;
    try {
      holds = FileTextHolds(files_, codec_, job.path, keyword_);
    } catch (const std::exception&) {
      // As a file that cannot be read: nothing found in it.
    }
    lock.lock();
    job.done = true;
    job.holds = holds;
    answered_.notify_all();
  }
}

}  // namespace nx
