// Resources: the running program's compiled resources, kept in the platform state, and the lookup
// by name (without regard to case) that LoadIcon, FindResource and the dialog manager share.
#include "resources/resources.h"

#include <cstdint>

#include "resources/resource_lookup.h"
#include "state.h"

namespace platform::resources {

namespace {

ResourcesState& Store() { return State().resources; }

}  // namespace

void Install(const ResourceSet& set) {
    ResourcesState& store = Store();
    // Handles given out for an earlier set would name pictures that are no longer the program's.
    for (auto it = store.picture_handles.begin(); it != store.picture_handles.end();) {
        if (IsProgramKey(it->first)) {
            store.pictures.Remove(it->second);
            it = store.picture_handles.erase(it);
        } else {
            ++it;
        }
    }
    for (uint16_t h : store.found.Handles()) store.found.Remove(h);
    store.found_handles.clear();
    store.program = set;
}

const IconImage* IconImageOf(uint16_t hicon) {
    if (!Started()) return nullptr;
    return Store().pictures.Get(hicon);
}

const DialogTemplate* FindDialog(const std::string& name) {
    if (!Started()) return nullptr;
    for (const NamedDialog& d : Store().program.dialogs)
        if (SameName(d.name, name)) return &d.dialog;
    return nullptr;
}

const DialogTemplate* DialogOfResource(uint16_t hrsrc) {
    if (!Started()) return nullptr;
    const FoundResource* found = Store().found.Get(hrsrc);
    if (!found || found->type != FoundResource::Type::Dialog) return nullptr;
    return FindDialog(found->name);
}

std::string ResourceName(const char* name) {
    if (name == nullptr) return {};
    auto value = reinterpret_cast<uintptr_t>(name);
    if ((value >> 16) == 0) return std::string("#").append(std::to_string(value));
    return name;
}

}  // namespace platform::resources
