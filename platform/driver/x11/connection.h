// X11 driver: the connection to the X server, the atoms it uses, and how it survives errors.
// Protocol errors are recorded, never fatal; the loss of the server is noticed and turns every
// later call into a no-op instead of ending the process inside Xlib.
#pragma once

#include "xlib.h"


#include <cstdint>
#include <memory>
#include <string>

namespace platform::x11 {

// The atoms the driver names, interned together when the connection opens.
struct Atoms {
    Atom wm_protocols, wm_delete_window, wm_state, wm_take_focus;
    Atom utf8_string, net_wm_name, net_wm_pid, net_wm_user_time;
    Atom net_active_window, net_number_of_desktops, net_supporting_wm_check;
    Atom net_wm_window_type, net_wm_window_type_normal, net_wm_window_type_popup_menu, net_wm_window_type_dialog;
    Atom motif_wm_hints, manager, timestamp_probe;
    Atom net_wm_state, net_wm_state_above, net_wm_state_sticky, net_wm_desktop, net_restack_window;
    Atom net_wm_window_type_utility, net_wm_icon, net_workarea, net_current_desktop;
    Atom net_wm_window_type_dock;
};

class Connection {
public:
    // Opens the named display (empty: $DISPLAY). nullptr and `error` when it cannot. A quiet
    // connection counts its protocol errors without reporting them (it expects windows to vanish).
    static std::unique_ptr<Connection> Open(const std::string& name, std::string& error, bool quiet = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    // The same connection as xcb has it, for the requests made through xcb directly.
    xcb_connection_t* xcb() const { return xcb_; }
    int screen() const { return screen_; }
    Window root() const { return root_; }
    const Atoms& atoms() const { return atoms_; }
    // True when the server speaks to us through a local socket, so its process ids are ours.
    bool local() const { return local_; }
    const std::string& host_name() const { return host_name_; }

    // The connection broke (the server went away). No Xlib call may be made after this.
    bool gone() const { return gone_; }

    // Sends every request made so far, with no call at all when none waits. Sending may read what
    // the server sent meanwhile into Xlib's buffers: the wait loop takes it in before it sleeps.
    void Flush();

    // The bytes read from the server so far. While it stands still, nothing the server sent lies
    // unseen in Xlib's or xcb's buffers, where poll() cannot see it.
    uint64_t bytes_read() const { return gone_ ? 0 : xcb_total_read(xcb_); }

    // The number of protocol errors received so far.
    unsigned long error_count() const { return error_count_; }
    // Waits for the server to process every request sent and returns whether any of them
    // (those after `since`, an earlier error_count()) failed.
    bool FailedSince(unsigned long since);

    // A request made through xcb itself, by the low 32 bits of its number. Xlib's count takes it in
    // only when Xlib next sends; Flush() sends it.
    void NoteSentThroughXcb(unsigned int sequence) {
        xcb_sequence_ = sequence;
        sent_through_xcb_ = xcb_unsent_ = true;
    }

    // The requests sent so far, and those of them that waited for the server's answer.
    unsigned long requests_sent() const;
    unsigned long round_trips() const { return round_trips_; }
    // Every request that waits for a reply says so here, so the waits can be counted.
    void NoteRoundTrips(unsigned long n = 1) { round_trips_ += n; }

    // Called from Xlib's error paths only.
    void RecordError(const XErrorEvent& error);
    void EnterTrap() { ++traps_; }
    void LeaveTrap() { --traps_; }
    void MarkGone() { gone_ = true; }

private:
    Connection() = default;

    Display* display_ = nullptr;
    xcb_connection_t* xcb_ = nullptr;
    int screen_ = 0;
    Window root_ = 0;
    Atoms atoms_{};
    bool local_ = false;
    std::string host_name_;
    bool gone_ = false;
    unsigned long error_count_ = 0;
    int traps_ = 0;
    bool quiet_ = false;
    unsigned long round_trips_ = 0;
    unsigned int xcb_sequence_ = 0;  // of the latest request made through xcb
    bool sent_through_xcb_ = false;
    bool xcb_unsent_ = false;
};

// Counts the errors of the requests made while it lives: trap.failed() syncs and tells.
class ErrorTrap {
public:
    explicit ErrorTrap(Connection& c) : c_(c), start_(c.error_count()) { c_.EnterTrap(); }
    ~ErrorTrap() { c_.LeaveTrap(); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool failed() { return c_.gone() || c_.FailedSince(start_); }

private:
    Connection& c_;
    unsigned long start_;
};

}  // namespace platform::x11
