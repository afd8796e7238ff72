// X11 driver: telling which client made a window. The server's resource extension names the
// client behind a window by the first id it handed that client.
#include "ownership.h"

namespace platform::x11 {

namespace {

// The id base of the client that made the window; 0 when the server cannot tell.
XID ClientBase(Connection& c, Window w) {
    XResClientIdSpec query{w, XRES_CLIENT_ID_XID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    ErrorTrap trap(c);
    if (XResQueryClientIds(c.display(), 1, &query, &count, &values) != Success) return 0;
    XID base = 0;
    for (long i = 0; i < count && !base; ++i)
        if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_XID) base = values[i].spec.client;
    XResClientIdsDestroy(count, values);
    return base;
}

}  // namespace

bool SameClient(Connection& c, Window a, Window b) {
    XID x = ClientBase(c, a);
    return x != 0 && x == ClientBase(c, b);
}

Window BelievedOwner(Connection& c, Window w, Window named, const std::function<bool(Window)>& ours) {
    if (named == 0 || c.gone()) return 0;
    if (ours(w) != ours(named)) return 0;
    if (ours(w)) return named;
    XID a = ClientBase(c, w), b = ClientBase(c, named);
    return a != 0 && b != 0 && a != b ? 0 : named;
}

}  // namespace platform::x11
