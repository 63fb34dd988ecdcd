#include "services/TextReaders.h"

#include <algorithm>

namespace nx {
namespace {

constexpr size_t kBatch = 16;

}  // namespace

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

// Waking a thread costs a trip through the platform (under Wine, through its
// server): sleeping readers are woken for a batch of files, or when the walk
// waits, and the walk only when it waits.
void TextReaders::Add(std::string path) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path)});
    wake = idle_ > 0 && jobs_.size() - begun_ >= kBatch;
  }
  if (wake) queued_.notify_one();
}

std::optional<bool> TextReaders::Next(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  auto ready = [this] { return !jobs_.empty() && jobs_.front().done; };
  if (!ready()) {
    if (wait.count() == 0) return std::nullopt;
    if (idle_ > 0 && begun_ < jobs_.size()) queued_.notify_all();
    waiting_ = true;
    const bool answered = answered_.wait_for(lock, wait, ready);
    waiting_ = false;
    if (!answered) return std::nullopt;
  }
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
    ++idle_;
    queued_.wait(lock, [this] { return ending_ || begun_ < jobs_.size(); });
    --idle_;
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
    if (waiting_ && &job == &jobs_.front()) answered_.notify_one();
  }
}

}  // namespace nx
