// X11 driver: opening the display, interning atoms, and catching protocol and I/O errors.
// Xlib's error handlers are process-wide; each one finds its Connection through data hung
// on the Display, so several connections in one process each keep their own account.
#include "connection.h"
#include "unsent_requests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace platform::x11 {

namespace {

// The extension-data number under which a Display carries its Connection.
int OwnExtensionNumber(Display* d) {
    XExtCodes* codes = XAddExtension(d);
    return codes ? codes->extension : 0;
}

XExtData** HeadOf(Display* d) {
    XEDataObject object;
    object.display = d;
    return XEHeadOfExtensionList(object);
}

int KeepPrivate(XExtData*) { return 0; }  // the Connection outlives the Display: nothing to free

// Our entry is the one whose release function is KeepPrivate.
Connection* ConnectionOf(Display* d) {
    for (XExtData* e = *HeadOf(d); e; e = e->next)
        if (e->free_private == KeepPrivate) return reinterpret_cast<Connection*>(e->private_data);
    return nullptr;
}

int OnProtocolError(Display* d, XErrorEvent* e) {
    if (Connection* c = ConnectionOf(d)) c->RecordError(*e);
    return 0;
}

int OnIoError(Display*) { return 0; }  // reported through the exit handler below

void OnIoErrorExit(Display*, void* user) { static_cast<Connection*>(user)->MarkGone(); }

bool IsLocalSocket(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    return address.ss_family == AF_UNIX;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(const std::string& name, std::string& error, bool quiet) {
    const char* wanted = name.empty() ? std::getenv("DISPLAY") : name.c_str();
    if (!wanted || !*wanted) {
        error = "DISPLAY is not set";
        return nullptr;
    }
    Display* d = XOpenDisplay(wanted);
    if (!d) {
        error = std::string("no X server accepts a connection at \"") + wanted + "\"";
        return nullptr;
    }
    std::unique_ptr<Connection> c(new Connection());
    c->display_ = d;
    c->xcb_ = XGetXCBConnection(d);
    c->quiet_ = quiet;
    c->screen_ = DefaultScreen(d);
    c->root_ = RootWindow(d, c->screen_);
    c->local_ = IsLocalSocket(ConnectionNumber(d));
    std::array<char, 256> host{};
    if (gethostname(host.data(), host.size() - 1) == 0) c->host_name_ = host.data();

    // Hang the connection on the display so the shared handlers can find it.
    int number = OwnExtensionNumber(d);
    auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
    if (!data) {
        XCloseDisplay(d);
        error = "out of memory";
        return nullptr;
    }
    data->number = number;
    data->free_private = KeepPrivate;
    data->private_data = reinterpret_cast<XPointer>(c.get());
    XAddToExtensionList(HeadOf(d), data);
    XSetErrorHandler(OnProtocolError);
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(d, OnIoErrorExit, c.get());

    const char* names[] = {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_TAKE_FOCUS",
        "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_USER_TIME",
        "_NET_ACTIVE_WINDOW", "_NET_NUMBER_OF_DESKTOPS", "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
        "_NET_WM_WINDOW_TYPE_DIALOG", "_MOTIF_WM_HINTS", "MANAGER", "_PLATFORM_TIMESTAMP_PROBE",
        "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_DESKTOP", "_NET_RESTACK_WINDOW",
        "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_ICON", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP",
        "_NET_WM_WINDOW_TYPE_DOCK",
    };
    constexpr int kCount = sizeof names / sizeof names[0];
    std::array<Atom, kCount> got{};
    c->NoteRoundTrips();
    if (!XInternAtoms(d, const_cast<char**>(names), kCount, False, got.data())) {
        error = "the X server refused to name the atoms the driver needs";
        return nullptr;
    }
    Atoms& a = c->atoms_;
    Atom* slots[] = {
        &a.wm_protocols, &a.wm_delete_window, &a.wm_state, &a.wm_take_focus,
        &a.utf8_string, &a.net_wm_name, &a.net_wm_pid, &a.net_wm_user_time,
        &a.net_active_window, &a.net_number_of_desktops, &a.net_supporting_wm_check,
        &a.net_wm_window_type, &a.net_wm_window_type_normal, &a.net_wm_window_type_popup_menu,
        &a.net_wm_window_type_dialog, &a.motif_wm_hints, &a.manager, &a.timestamp_probe,
        &a.net_wm_state, &a.net_wm_state_above, &a.net_wm_state_sticky, &a.net_wm_desktop, &a.net_restack_window,
        &a.net_wm_window_type_utility, &a.net_wm_icon, &a.net_workarea, &a.net_current_desktop,
        &a.net_wm_window_type_dock,
    };
    static_assert(sizeof slots / sizeof slots[0] == kCount, "one name per atom");
    for (int i = 0; i < kCount; ++i) *slots[i] = got[i];
    return c;
}

Connection::~Connection() {
    if (display_) XCloseDisplay(display_);
}

void Connection::Flush() {
    if (gone_) return;
    SendUnsent(display_);
    if (xcb_unsent_) {
        xcb_flush(xcb_);
        xcb_unsent_ = false;
    }
}

bool Connection::FailedSince(unsigned long since) {
    if (gone_) return true;
    NoteRoundTrips();
    XSync(display_, False);
    return gone_ || error_count_ != since;
}

unsigned long Connection::requests_sent() const {
    if (gone_) return 0;
    // Xlib's count, or the latest request made through xcb when that came after it: xcb's number
    // is Xlib's with its upper bits cut, so it is put back beside Xlib's, by the nearer way.
    const uint64_t xlib = XNextRequest(display_) - 1;
    const uint32_t ahead = static_cast<uint32_t>(xcb_sequence_ - static_cast<uint32_t>(xlib));
    const bool xcb_later = sent_through_xcb_ && ahead != 0 && ahead < 0x80000000u;
    return static_cast<unsigned long>(xcb_later ? xlib + ahead : xlib);
}

void Connection::RecordError(const XErrorEvent& error) {
    ++error_count_;
    if (traps_ > 0 || quiet_) return;
    std::array<char, 160> text{};
    XGetErrorText(display_, error.error_code, text.data(), text.size());
    std::fprintf(stderr, "perchlin: X error: %s (request %d.%d, resource 0x%lx)\n", text.data(),
                 error.request_code, error.minor_code, error.resourceid);
}

}  // namespace platform::x11
