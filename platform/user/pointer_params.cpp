// Pointers in messages, lent as 32-bit tokens.
#include "user/pointer_params.h"

#include "state.h"

namespace platform::user {

namespace {
// Stands tokens in for pointers and turns them back by lookup. A LentPointer lends in its
// constructor and returns the token in its destructor, so the token resolves only while that
// object lives.
constexpr uint32_t kTokenBase = 0x7E000000;
constexpr uint32_t kTokenRange = 0x00FFFFFF;
}  // namespace

LPARAM PointerParams::Lend(void* p) {
    if (!p) return 0;
    LPARAM token;
    do {
        // The mask wraps the counter to 0 after kTokenRange; the loop then skips tokens still
        // lent.
        next_ = (next_ + 1) & kTokenRange;
        token = static_cast<LPARAM>(kTokenBase | next_);
    } while (lent_.count(token));
    lent_[token] = p;
    return token;
}

void* PointerParams::Find(LPARAM token) const {
    auto it = lent_.find(token);
    return it == lent_.end() ? nullptr : it->second;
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
