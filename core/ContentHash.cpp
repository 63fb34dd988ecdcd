/*
 * Feeds bytes into XXH3's streaming 128-bit state, which is kept behind a pointer so the header
 * needs no xxhash include. Digest reads the running state without ending it, so Add may go on
 * afterwards.
 */
#include "core/ContentHash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace nx {

struct ContentHasher::State {
  XXH3_state_t* xxh = XXH3_createState();
  // A newly created state must be reset before its first update.
  State() { XXH3_128bits_reset(xxh); }
  ~State() { XXH3_freeState(xxh); }
};

ContentHasher::ContentHasher() : state_(std::make_unique<State>()) {}
ContentHasher::~ContentHasher() = default;

void ContentHasher::Add(const char* bytes, size_t size) {
  XXH3_128bits_update(state_->xxh, bytes, size);
}

ContentDigest ContentHasher::Digest() const {
  XXH128_hash_t digest = XXH3_128bits_digest(state_->xxh);
  return {digest.low64, digest.high64};
}

}  // namespace nx
