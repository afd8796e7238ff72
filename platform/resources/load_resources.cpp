// Resources: the Windows functions that hand out resources: LoadIcon, LoadCursor, FindResource.
// A picture is loaded once and keeps its handle; a name that is not found gives 0.
#include <cstdint>
#include <string>

#include "kernel/modules.h"
#include "resources/resource_lookup.h"
#include "resources/resources.h"
#include "resources/stock_pictures.h"
#include "state.h"
#include "windows.h"

namespace platform::resources {

namespace {

ResourcesState& Store() { return State().resources; }

// The handle of the picture under `key`, loading it with `load` the first time.
template <typename Load>
uint16_t PictureHandle(const std::string& key, Load load) {
    ResourcesState& store = Store();
    // A known key returns before `load` runs, so a picture is parsed or copied once and repeated
    // calls agree on the handle.
    if (auto it = store.picture_handles.find(key); it != store.picture_handles.end()) return it->second;
    std::optional<IconImage> image = load();
    // Failures are not remembered: the next call with this key tries to load again.
    if (!image) return 0;
    uint16_t handle = store.pictures.Add(std::move(*image));
    // Zero means that no handle was given, so it is not stored; otherwise later calls would keep
    // finding it.
    if (handle != 0) store.picture_handles.emplace(key, handle);
    return handle;
}

// The element counts must match the stated size, so that code walking width by height pixels stays
// inside both arrays. A negative side may produce a huge product, but the sign tests reject it.
bool WellFormed(const IconImage& image) {
    size_t pixels = static_cast<size_t>(image.width) * image.height;
    return image.width > 0 && image.height > 0 && image.color.size() == pixels &&
           image.mask.size() == pixels;
}

std::optional<IconImage> ProgramIcon(const std::string& name) {
    for (const NamedIcon& icon : Store().program.icons)
        if (SameName(icon.name, name)) {
            if (!WellFormed(icon.image)) return std::nullopt;
            return icon.image;
        }
    return std::nullopt;
}

// A MAKEINTRESOURCE value is a small number in place of a pointer, so everything above its low 16
// bits is zero. A null pointer passes this test too; callers turn it away beforehand.
bool IsIntResource(const char* name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
int IntResource(const char* name) { return static_cast<int>(reinterpret_cast<uintptr_t>(name)); }

// The running program's own resources answer to its instance handle.
bool IsProgramInstance(HINSTANCE hInstance) { return hInstance != 0 && hInstance == kernel::ProgramInstance(); }

}  // namespace

}  // namespace platform::resources

namespace res = platform::resources;

HICON WINAPI LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon) {
    if (!platform::Started() || lpszIcon == nullptr) return 0;
    // No instance means the system's own pictures, which are known by number only. A text name
    // gives 0 here.
    if (hInstance == 0) {
        if (!res::IsIntResource(lpszIcon)) return 0;
        int id = res::IntResource(lpszIcon);
        return res::PictureHandle(res::StockIconKey(id), [id] { return res::StockIcon(id); });
    }
    if (!res::IsProgramInstance(hInstance)) return 0;
    // A numbered icon is looked up by its "#n" spelling: number 7 becomes "#7", with the key
    // "program:#7". The "program:" prefix is what lets Install drop these handles and keep the
    // stock ones.
    std::string name = res::ResourceName(lpszIcon);
    return res::PictureHandle(res::ProgramIconKey(name), [&name] { return res::ProgramIcon(name); });
}

HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor) {
    if (!platform::Started() || lpszCursor == nullptr) return 0;
    // Programs carry no cursors of their own here; only the system's arrow exists.
    if (hInstance != 0 || !res::IsIntResource(lpszCursor)) return 0;
    int id = res::IntResource(lpszCursor);
    return res::PictureHandle(res::StockCursorKey(id), [id] { return res::StockCursor(id); });
}

HRSRC WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType) {
    if (!platform::Started() || lpszName == nullptr || lpszType == nullptr) return 0;
    if (!res::IsProgramInstance(hInstance) || !res::IsIntResource(lpszType)) return 0;
    const int type = res::IntResource(lpszType);
    const std::string name = res::ResourceName(lpszName);
    res::ResourcesState& store = platform::State().resources;

    res::FoundResource found;
    // Both icon types search the same list and share the "icon" key, so asking for one name under
    // either type gives the same handle.
    if (type == res::IntResource(RT_ICON) || type == res::IntResource(RT_GROUP_ICON)) {
        found.type = res::FoundResource::Type::Icon;
        for (const platform::NamedIcon& icon : store.program.icons)
            if (res::SameName(icon.name, name)) found.name = icon.name;
    } else if (type == res::IntResource(RT_DIALOG)) {
        found.type = res::FoundResource::Type::Dialog;
        for (const platform::NamedDialog& dialog : store.program.dialogs)
            if (res::SameName(dialog.name, name)) found.name = dialog.name;
    } else {
        return 0;
    }
    // An empty name is the sign that nothing matched.
    if (found.name.empty()) return 0;

    // Built before `found` is moved into the table, since it needs the name. The type prefix keeps
    // an icon and a dialog of the same name apart.
    std::string key = res::FoundResourceKey(found.type == res::FoundResource::Type::Icon ? "icon" : "dialog", found.name);
    if (auto it = store.found_handles.find(key); it != store.found_handles.end()) return it->second;
    uint16_t handle = store.found.Add(std::move(found));
    if (handle != 0) store.found_handles.emplace(key, handle);
    return handle;
}
