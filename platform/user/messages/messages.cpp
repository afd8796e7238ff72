// Messages: GetMessage, PeekMessage, WaitMessage, PostMessage, SendMessage, PostQuitMessage,
// TranslateMessage, DispatchMessage, CallWindowProc, GetMessageTime.
#include "state.h"
#include "user/input/input.h"
#include "user/messages/event_pump.h"
#include "user/messages/message_loop.h"
#include "user/paint/painting.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Serves the program's message calls from one shared state: the queue, the timers, the windows'
// update areas and the driver's events. TakeMessage is the one search behind GetMessage,
// PeekMessage and WaitForMessage. When it finds nothing, the waiting callers sleep in WaitDriver
// until an event or the next timer deadline, then search again. Posted messages go through the
// queue, while sent ones go straight to SendTo. DispatchMessage ends the path by calling a timer
// procedure or the window.
bool FindQueued(const MessageFilter& f, bool remove, MSG* out) {
    auto m = Users().queue.Take(
        [&](const QueuedMessage& q) {
            return (f.hwnd == 0 || IsWithin(q.msg.hwnd, f.hwnd)) && f.AcceptsMessage(q.msg.message);
        },
        remove);
    if (!m) return false;
    // A peek skips this, so only a message that really leaves the queue is noted as taken.
    if (remove) NoteTaken(*m);
    *out = m->msg;
    return true;
}

MSG Made(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(State().driver->MonotonicMs());
    m.pt = POINT{static_cast<int16_t>(Users().input.cursor.x), static_cast<int16_t>(Users().input.cursor.y)};
    return m;
}

}  // namespace

bool TakeMessage(const MessageFilter& f, bool remove, MSG* out) {
    auto& u = Users();
    // Once shutdown has begun the filter and `remove` no longer matter: each call yields WM_QUIT,
    // so a GetMessage loop gets FALSE however narrow its filter is. The exit code is 0 if none was
    // posted.
    if (u.shutting_down) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(u.queue.QuitPosted() ? u.queue.QuitCode() : 0);
        return true;
    }
    if (FindQueued(f, remove, out)) return true;
    // The driver is polled only when the queue has no match. Its events may queue messages or
    // start the shutdown, so both checks are repeated; the recursive call returns at once from the
    // shutdown branch.
    PollDriver();
    if (u.shutting_down) return TakeMessage(f, remove, out);
    if (FindQueued(f, remove, out)) return true;
    // A filter that does not accept WM_QUIT leaves the quit pending for a later call.
    if (u.queue.QuitPosted() && f.AcceptsMessage(WM_QUIT)) {
        *out = Made(0, WM_QUIT, static_cast<WPARAM>(u.queue.QuitCode()), 0);
        if (remove) u.queue.ClearQuit();
        return true;
    }
    // Nothing is removed here even when `remove` is set. The window's update rectangle is the
    // cause, and it lasts until BeginPaint or ValidateRect empties it; a handler that does neither
    // is offered WM_PAINT again.
    if (uint16_t hwnd = FindPaintWindow(f)) {
        *out = Made(hwnd, WM_PAINT, 0, 0);
        return true;
    }
    if (f.AcceptsMessage(WM_TIMER)) {
        u.timers.Update(Now());
        // A timer without a window matches only when the filter names no window either.
        Timer* t = u.timers.FirstPending([&](const Timer& t) {
            return f.hwnd == 0 || (t.hwnd != 0 && IsWithin(t.hwnd, f.hwnd));
        });
        if (t) {
            *out = Made(t->hwnd, WM_TIMER, t->id, t->proc ? 1 : 0);
            if (remove) u.timers.Take(*t);
            return true;
        }
    }
    return false;
}

bool WaitForMessage(const MessageFilter& f) {
    auto& u = Users();
    for (;;) {
        MSG m;
        // The message is only peeked, so the caller can still take it. During shutdown the search
        // also succeeds, with WM_QUIT, hence the flag decides the result.
        if (TakeMessage(f, false, &m)) return !u.shutting_down;
        if (u.shutting_down) return false;
        WaitDriver(u.timers.NextDeadline(Now()));
    }
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (!Started() || !msg) return FALSE;
    MessageFilter f{hwnd, first, last};
    auto& u = Users();
    for (;;) {
        if (TakeMessage(f, true, msg)) return msg->message == WM_QUIT ? FALSE : TRUE;
        WaitDriver(u.timers.NextDeadline(Now()));
    }
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!Started() || !msg) return FALSE;
    MessageFilter f{hwnd, first, last};
    return TakeMessage(f, (flags & PM_REMOVE) != 0, msg) ? TRUE : FALSE;
}

BOOL WINAPI WaitMessage(void) {
    if (!Started()) return FALSE;
    WaitForMessage(MessageFilter{});
    return TRUE;
}

BOOL WINAPI PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Started()) return FALSE;
    if (hwnd == 0xFFFF) {
        ReportUnsupported("PostMessage to every window");
        return FALSE;
    }
    // Window 0 is allowed: the message is queued without a target, and DispatchMessage later
    // returns 0 for it.
    if (hwnd != 0 && !OwnWindow(hwnd)) return FALSE;
    QueuedMessage m;
    m.msg = Made(hwnd, message, wParam, lParam);
    Users().queue.Post(m);
    return TRUE;
}

LRESULT WINAPI SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Started()) return 0;
    return SendTo(hwnd, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int code) {
    if (Started()) Users().queue.PostQuit(code);
}

BOOL WINAPI TranslateMessage(const MSG FAR* msg) {
    if (!Started() || !msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
        return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
    }
    uint8_t ch = Users().input.chars.Find(*msg);
    if (!ch) ch = CharForKey(msg->wParam, GetKeyState(VK_SHIFT) < 0);
    if (ch) {
        QueuedMessage m;
        m.msg = *msg;
        m.msg.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        m.msg.wParam = ch;
        // The character goes to the front so that it is taken ahead of messages already waiting,
        // such as the release of the same key.
        Users().queue.PostFront(m);
    }
    return TRUE;
}

LONG WINAPI DispatchMessage(const MSG FAR* msg) {
    if (!Started() || !msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // The timer is looked up again because it may have been killed since the message was
        // taken; the message then goes to the window, if there is one.
        if (const Timer* t = Users().timers.Find(msg->hwnd, msg->wParam); t && t->proc) {
            TIMERPROC proc = t->proc;
            proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(State().driver->MonotonicMs()));
            return 0;
        }
    }
    if (msg->hwnd == 0) return 0;
    return SendTo(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI CallWindowProc(WINDOWPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG WINAPI GetMessageTime(void) {
    if (!Started()) return 0;
    return static_cast<LONG>(Users().input.message_time);
}
