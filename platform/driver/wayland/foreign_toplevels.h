// Wayland driver: the session's toplevel windows, where the compositor lists them
// (zwlr_foreign_toplevel_manager_v1): which is activated, its app_id (which stands for its
// program's file name) and its parent. Our own xdg toplevels are listed too; `is_ours` tells them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "connection.h"
#include "driver/driver.h"

namespace platform::wayland {

class ForeignToplevels {
public:
    // Names given to other programs' windows start here, far above our own surfaces'.
    static constexpr NativeWindow kFirstName = NativeWindow{1} << 40;

    ForeignToplevels(Connection& c, std::function<bool(const std::string& app_id, const std::string& title)> is_ours);
    ~ForeignToplevels();
    ForeignToplevels(const ForeignToplevels&) = delete;
    ForeignToplevels& operator=(const ForeignToplevels&) = delete;

    bool offered() const { return manager_ != nullptr; }
    // The activated toplevel when it is another program's, else 0.
    NativeWindow Activated() const;
    // Counts the times another program's toplevel became the activated one.
    uint64_t activations() const { return activations_; }
    bool Knows(NativeWindow w) const { return handles_.count(w) != 0; }
    std::optional<std::string> AppId(NativeWindow w) const;
    NativeWindow Parent(NativeWindow w) const;

private:
    struct Handle {
        ForeignToplevels* list = nullptr;
        NativeWindow name = 0;
        zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
        std::string title, app_id;  // as last done
        bool activated = false;
        std::string pending_title, pending_app_id;
        bool pending_activated = false;
        NativeWindow parent = 0;
    };
    bool Ours(const Handle& h) const { return is_ours_(h.app_id, h.title); }
    static void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle);
    static void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1*);
    static void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title);
    static void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* app_id);
    static void OnOutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void OnOutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states);
    static void OnDone(void* data, zwlr_foreign_toplevel_handle_v1*);
    static void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*);
    static void OnParent(void* data, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1* parent);

    zwlr_foreign_toplevel_manager_v1* manager_;
    std::function<bool(const std::string&, const std::string&)> is_ours_;
    std::map<NativeWindow, std::unique_ptr<Handle>> handles_;
    NativeWindow next_name_ = kFirstName;
    NativeWindow activated_ = 0;  // another program's activated toplevel, as last reported
    uint64_t activations_ = 0;
};

}  // namespace platform::wayland
