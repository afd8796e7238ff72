// Popup surfaces and the windows they stand for.
#include "user/windows/popup_surfaces.h"

#include <algorithm>

#include "state.h"
#include "user/windows/window_table.h"

namespace platform::user {

// Ties each popup surface to the window it stands for, through the list in Users().popups. An
// entry is added once the driver has made the surface and dropped on closing, and WindowOfPopup
// looks there for the window behind a surface.
NativeWindow OpenPopupSurface(uint16_t hwnd, const Rect& rect, NativeWindow owner, const std::string& title) {
    SurfaceSpec request;
    request.kind = SurfaceKind::Popup;
    request.rect = rect;
    request.title = title;
    request.owner = owner;
    NativeWindow native = State().driver->CreateSurface(request);
    if (!native) return 0;
    auto& popups = Users().popups;
    // A leftover entry with the same number would be found first and name the wrong window.
    std::erase_if(popups, [&](const PopupEntry& p) { return p.native == native; });
    popups.push_back({native, hwnd});
    return native;
}

void ClosePopupSurface(NativeWindow native) {
    std::erase_if(Users().popups, [&](const PopupEntry& p) { return p.native == native; });
    if (!Users().display_lost) State().driver->DestroySurface(native);
}

std::optional<uint16_t> WindowOfPopup(NativeWindow native) {
    for (const auto& p : Users().popups)
        if (p.native == native) return OwnWindow(p.hwnd) ? p.hwnd : 0;
    return std::nullopt;
}

}  // namespace platform::user
