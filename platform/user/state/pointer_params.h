// Pointers in messages. LPARAM is 32 bits wide as in 16-bit Windows, too narrow for a pointer of
// this machine, so a message that carries one (WM_CREATE's CREATESTRUCT, WM_SETTEXT's text) carries
// a token that stands for the pointer for as long as the message is being handled.
#pragma once

#include <cstdint>
#include <map>

#include "windows.h"

namespace platform::user {

class PointerParams {
public:
    // A token for the length of one message.
    LPARAM Lend(void* p);
    void Return(LPARAM token) { lent_.erase(token); }
    // A token the program keeps: the same pointer gets the same token; the last kKept pointers
    // asked for stay good.
    LPARAM Keep(const void* p);
    void* Find(LPARAM token) const;

    static constexpr size_t kKept = 4096;

private:
    std::map<LPARAM, void*> lent_;
    uint32_t next_ = 0;
    std::map<const void*, LPARAM> kept_by_pointer_;
    std::map<LPARAM, const void*> kept_;
    std::map<LPARAM, uint64_t> kept_used_;
    uint32_t next_kept_ = 0;
    uint64_t clock_ = 0;
};

// The pointer behind a token in a message's lParam, or nullptr when it is not one (or has expired).
void* PointerFromParam(LPARAM lParam);

// Lends a pointer for the lifetime of this object.
class LentPointer {
public:
    explicit LentPointer(void* p);
    ~LentPointer();
    LentPointer(const LentPointer&) = delete;
    LentPointer& operator=(const LentPointer&) = delete;
    LPARAM param() const { return token_; }

private:
    LPARAM token_;
};

}  // namespace platform::user
