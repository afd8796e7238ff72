// Pointers in messages, lent as 32-bit tokens.
#include "user/state/pointer_params.h"

#include <algorithm>

#include "state.h"

namespace platform::user {

namespace {
// Stands tokens in for pointers in two ways. Lend's tokens last until Return, which LentPointer
// calls from its destructor; Keep's last until newer pointers push them out. The two bases differ
// in the high byte, so a token belongs to one map at most and Find can search both.
constexpr uint32_t kTokenBase = 0x7E000000;
constexpr uint32_t kKeptBase = 0x7D000000;
constexpr uint32_t kTokenRange = 0x00FFFFFF;

// The next token after `counter` in the range at `base` that `taken` does not hold.
template <typename Map>
LPARAM FreeToken(uint32_t& counter, uint32_t base, const Map& taken) {
    LPARAM token;
    do {
        counter = (counter + 1) & kTokenRange;
        token = static_cast<LPARAM>(base | counter);
    } while (taken.count(token));
    return token;
}

}  // namespace

LPARAM PointerParams::Keep(const void* p) {
    if (!p) return 0;
    ++clock_;
    if (auto it = kept_by_pointer_.find(p); it != kept_by_pointer_.end()) {
        // Asking again renews the stamp, which puts this pointer last in line for eviction.
        kept_used_[it->second] = clock_;
        return it->second;
    }
    if (kept_.size() >= kKept) {
        // The smallest stamp marks the pointer that has gone longest without a Keep; Find does not
        // renew it.
        auto oldest = std::min_element(kept_used_.begin(), kept_used_.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        // The order matters: kept_ supplies the pointer for the first erase, and oldest, which
        // points into kept_used_, supplies the token for both, so its own entry goes last.
        kept_by_pointer_.erase(kept_[oldest->first]);
        kept_.erase(oldest->first);
        kept_used_.erase(oldest);
    }
    LPARAM token = FreeToken(next_kept_, kKeptBase, kept_);
    kept_[token] = p;
    kept_by_pointer_[p] = token;
    kept_used_[token] = clock_;
    return token;
}

LPARAM PointerParams::Lend(void* p) {
    if (!p) return 0;
    // Lending the same pointer twice gives two tokens, so nested messages can return theirs
    // independently.
    LPARAM token = FreeToken(next_, kTokenBase, lent_);
    lent_[token] = p;
    return token;
}

void* PointerParams::Find(LPARAM token) const {
    if (auto it = lent_.find(token); it != lent_.end()) return it->second;
    if (auto it = kept_.find(token); it != kept_.end()) return const_cast<void*>(it->second);
    return nullptr;
}

void* PointerFromParam(LPARAM lParam) {
    if (!Started()) return nullptr;
    return State().user.params.Find(lParam);
}

LentPointer::LentPointer(void* p) : token_(State().user.params.Lend(p)) {}
LentPointer::~LentPointer() {
    if (Started()) State().user.params.Return(token_);
}

}  // namespace platform::user

LPARAM WINAPI LParamFromPointer(const void FAR* p) {
    if (!platform::Started()) return 0;
    return platform::State().user.params.Keep(p);
}
