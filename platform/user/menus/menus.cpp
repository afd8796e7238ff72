// Menus: GetSystemMenu, DeleteMenu, RemoveMenu, InsertMenu, AppendMenu, EnableMenuItem and the
// queries on menu items.
#include "user/menus/menus.h"

#include <cstring>

#include "state.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// The state flags an item may be created with; MakeItem keeps these and the type and break flags.
constexpr uint16_t kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// The items of a Windows 3.x system menu for a window of `style`.
std::vector<MenuItem> StandardSystemMenu(uint32_t style) {
    bool top_level = (style & WS_CHILD) == 0;
    // This short menu has none of the commands that UpdateStandardItems adjusts, so its items keep
    // their flags from one opening to the next.
    if (top_level && (style & DS_MODALFRAME)) {
        return {{0, SC_MOVE, "&Move"}, {MF_SEPARATOR, 0, ""}, {0, SC_CLOSE, "&Close\tAlt+F4"}};
    }
    return {
        {0, SC_RESTORE, "&Restore"},
        {0, SC_MOVE, "&Move"},
        {0, SC_SIZE, "&Size"},
        {0, SC_MINIMIZE, "Mi&nimize"},
        {0, SC_MAXIMIZE, "Ma&ximize"},
        {MF_SEPARATOR, 0, ""},
        {0, SC_CLOSE, "&Close\tAlt+F4"},
    };
}

// The index of the item `id_or_pos` names, or -1.
int FindItem(const Menu& m, UINT id_or_pos, UINT flags) {
    // The position is unsigned, so a caller's -1 becomes a large number and is not found.
    if (flags & MF_BYPOSITION) {
        return id_or_pos < m.items.size() ? static_cast<int>(id_or_pos) : -1;
    }
    // Separators have id 0 and popup items hold a menu handle as id, so a search by command skips
    // both; they can be reached by position only. When two items share an id, the first is found.
    for (size_t i = 0; i < m.items.size(); ++i)
        if (!(m.items[i].flags & (MF_SEPARATOR | MF_POPUP)) && m.items[i].id == id_or_pos)
            return static_cast<int>(i);
    return -1;
}

// Fills `out` from the arguments of InsertMenu. On false `out` may be half filled and must be
// dropped.
bool MakeItem(UINT flags, UINT id, LPCSTR text, MenuItem& out) {
    if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
        ReportUnsupported("menu items drawn as bitmaps or by their owner");
        return false;
    }
    // Bits that only say how to read the call, such as MF_BYPOSITION, are masked off and so never
    // show up in GetMenuState.
    out.flags = static_cast<uint16_t>(flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                                               MF_MENUBARBREAK));
    out.id = static_cast<uint16_t>(id);
    if (flags & MF_SEPARATOR) {
        out.id = 0;
        out.text.clear();
    } else {
        // A null pointer or a bare number in place of text is refused before it can be read as a
        // string.
        if (!text || IS_INTRESOURCE(text)) return false;
        out.text = text;
    }
    // For a popup item the id is the handle of its submenu, which must exist already.
    if ((flags & MF_POPUP) && !MenuOf(static_cast<uint16_t>(id))) return false;
    return true;
}

}  // namespace

// The result may be null, and callers fetch it again after running program code instead of keeping
// the pointer.
Menu* MenuOf(uint16_t hmenu) {
    if (!Started() || hmenu == 0) return nullptr;
    return Users().menus.Get(hmenu);
}

void FreeSystemMenu(Window& w) {
    if (w.system_menu) Users().menus.Remove(w.system_menu);
    // Clearing the handle makes the next SystemMenuOf build a standard menu.
    w.system_menu = 0;
}

uint16_t SystemMenuOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->TopLevel() || !(w->style & WS_SYSMENU)) return 0;
    // The handle is looked up rather than compared with 0, so a menu that has gone from the table
    // is rebuilt as well as one never made.
    if (!MenuOf(w->system_menu)) {
        Menu m;
        m.items = StandardSystemMenu(w->style);
        m.window = hwnd;
        w->system_menu = Users().menus.Add(std::move(m));
    }
    return w->system_menu;
}

}  // namespace platform::user

using namespace platform::user;

// Reverting drops the program's changes together with the menu and returns 0; the standard menu
// comes back at the next request, under a handle that must be fetched again.
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    if (revert) {
        FreeSystemMenu(*w);
        return 0;
    }
    return SystemMenuOf(hwnd);
}

namespace {

// DeleteMenu and RemoveMenu differ only in `destroy_popup`: the first also frees the submenu of a
// popup item, the second leaves it to the program under its handle.
BOOL TakeOut(HMENU hmenu, UINT item, UINT flags, bool destroy_popup) {
    Menu* m = MenuOf(hmenu);
    if (!m) return FALSE;
    int i = FindItem(*m, item, flags);
    if (i < 0) return FALSE;
    // Copied before the erase, since its flags and id are needed afterwards.
    MenuItem removed = m->items[i];
    m->items.erase(m->items.begin() + i);
    if (destroy_popup && (removed.flags & MF_POPUP)) Users().menus.Remove(removed.id);
    return TRUE;
}

}  // namespace

BOOL WINAPI DeleteMenu(HMENU hmenu, UINT item, UINT flags) { return TakeOut(hmenu, item, flags, true); }
BOOL WINAPI RemoveMenu(HMENU hmenu, UINT item, UINT flags) { return TakeOut(hmenu, item, flags, false); }

// The new item goes before the one that `item` names, so inserting at position 3 moves the old
// item 3 to 4. By command, a missing item makes the call fail with nothing added.
BOOL WINAPI InsertMenu(HMENU hmenu, UINT item, UINT flags, UINT new_id, LPCSTR text) {
    Menu* m = MenuOf(hmenu);
    if (!m) return FALSE;
    MenuItem made;
    if (!MakeItem(flags, new_id, text, made)) return FALSE;
    m = MenuOf(hmenu);
    size_t at;
    if (flags & MF_BYPOSITION) {
        at = item >= m->items.size() ? m->items.size() : item;  // 0xFFFF (-1) appends
    } else {
        int i = FindItem(*m, item, flags);
        if (i < 0) return FALSE;
        at = static_cast<size_t>(i);
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), made);
    return TRUE;
}

BOOL WINAPI AppendMenu(HMENU hmenu, UINT flags, UINT new_id, LPCSTR text) {
    // MF_BYPOSITION is forced on so that 0xFFFF is taken as a position past the end, not searched
    // for as a command.
    return InsertMenu(hmenu, 0xFFFF, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, new_id, text);
}

// `enable` carries both the way to find the item and its new state. An item that is checked and
// grey, given 0, stays checked, loses the grey and returns MF_GRAYED; -1 means no such item.
BOOL WINAPI EnableMenuItem(HMENU hmenu, UINT item, UINT enable) {
    Menu* m = MenuOf(hmenu);
    if (!m) return -1;
    int i = FindItem(*m, item, enable);
    if (i < 0) return -1;
    uint16_t& f = m->items[i].flags;
    BOOL old = static_cast<BOOL>(f & (MF_GRAYED | MF_DISABLED));
    f = static_cast<uint16_t>((f & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED)));
    return old;
}

int WINAPI GetMenuItemCount(HMENU hmenu) {
    Menu* m = MenuOf(hmenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hmenu, int pos) {
    Menu* m = MenuOf(hmenu);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return 0xFFFF;
    const MenuItem& it = m->items[pos];
    // The id of a popup item is a menu handle, not a command, so it is not given out. A separator
    // returns 0.
    if (it.flags & MF_POPUP) return 0xFFFF;
    return it.id;
}

UINT WINAPI GetMenuState(HMENU hmenu, UINT item, UINT flags) {
    Menu* m = MenuOf(hmenu);
    if (!m) return 0xFFFF;
    int i = FindItem(*m, item, flags);
    // An enabled, unchecked item returns 0, so failure needs a different value.
    if (i < 0) return 0xFFFF;
    return m->items[i].flags;
}

int WINAPI GetMenuString(HMENU hmenu, UINT item, LPSTR out, int max, UINT flags) {
    Menu* m = MenuOf(hmenu);
    if (!m) return 0;
    int i = FindItem(*m, item, flags);
    if (i < 0) return 0;
    const std::string& text = m->items[i].text;
    // Without a buffer the full length is returned and nothing is written.
    if (!out || max <= 0) return static_cast<int>(text.size());
    // One byte is kept for the terminator: "&Move" with max 4 gives "&Mo" and returns 3. The
    // ampersand and any tab count as text.
    int n = std::min<int>(static_cast<int>(text.size()), max - 1);
    std::memcpy(out, text.data(), static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}
