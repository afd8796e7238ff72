// A desktop to test USER on: the virtual desktop used directly (no program thread), the platform
// brought up on it, two window classes whose procedure logs every message, and helpers to pump the
// queue and to let virtual time pass.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "driver/virtual/virtual_desktop.h"
#include "state.h"
#include "user/messages/event_pump.h"
#include "user/paint/present.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::testing {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Logged&, const Logged&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Logged& l) {
    return os << "{hwnd " << l.hwnd << ", msg 0x" << std::hex << l.message << std::dec << ", wp " << l.wParam
              << ", lp " << l.lParam << "}";
}

class UserTest : public ::testing::Test {
protected:
    // A window procedure's override: return a value to answer the message, nullopt to pass it on
    // to DefWindowProc.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    void SetUp() override {
        current_ = this;
        platform_ = std::make_unique<ScopedPlatform>(desk_.OpenDriver());
        Register("Logged", CS_DBLCLKS);
        Register("Plain", 0);
    }
    void TearDown() override {
        platform_.reset();
        current_ = nullptr;
    }

    static void Register(const char* name, UINT style, HBRUSH background = 0) {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = &UserTest::Proc;
        wc.hInstance = 0x1234;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        ASSERT_TRUE(RegisterClass(&wc));
    }

    HWND Make(DWORD style, Rect r, HWND parent = 0, const char* cls = "Logged", const char* title = "w") {
        return CreateWindow(cls, title, style, r.left, r.top, r.Width(), r.Height(), parent, 0, 0x1234, nullptr);
    }

    // Takes and dispatches everything that is there now (input, posted, paint, due timers); with a
    // dialog, IsDialogMessage has each message first, as a modeless dialog's program does.
    void Pump(HWND dialog = 0) {
        MSG m;
        for (int i = 0; i < 10000 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
            if (m.message == WM_QUIT) {
                quit_ = m.wParam;
                continue;
            }
            if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        user::PresentDamage();  // as the platform does before the program waits
    }

    // Lets `ms` of virtual time pass, handling everything that falls due on the way.
    void Advance(int64_t ms) {
        int64_t target = desk_.MonotonicMs() + ms;
        desk_.AllowWaitUntil(target);
        for (int i = 0; i < 100000; ++i) {
            Pump();
            int64_t now = desk_.MonotonicMs();
            if (now >= target) break;
            int64_t next = user::Users().timers.NextDeadline(user::Now());
            user::WaitDriver(next >= 0 && next < target ? next : target);
        }
        Pump();
    }

    // The logged messages among `which`, in order (all of them for an empty set).
    std::vector<Logged> Seen(const std::set<UINT>& which = {}) const {
        std::vector<Logged> out;
        for (const auto& l : log_)
            if (which.empty() || which.count(l.message)) out.push_back(l);
        return out;
    }
    std::vector<UINT> SeenMessages(HWND hwnd, const std::set<UINT>& which) const {
        std::vector<UINT> out;
        for (const auto& l : log_)
            if (l.hwnd == hwnd && which.count(l.message)) out.push_back(l.message);
        return out;
    }

    NativeWindow NativeOf(HWND hwnd) const {
        user::Window* w = user::OwnWindow(hwnd);
        return w ? w->native : 0;
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        UserTest* t = current_;
        t->log_.push_back({hwnd, message, wParam, lParam});
        if (t->handler_) {
            if (auto r = t->handler_(hwnd, message, wParam, lParam)) return *r;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    VirtualDesktop desk_;
    std::unique_ptr<ScopedPlatform> platform_;
    std::vector<Logged> log_;
    Handler handler_;
    std::optional<WPARAM> quit_;

private:
    static inline UserTest* current_ = nullptr;
};

}  // namespace platform::testing
