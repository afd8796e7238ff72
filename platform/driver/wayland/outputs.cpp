// Wayland driver: the outputs' events.
#include "outputs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/common/scale_setting.h"

namespace platform::wayland {

Outputs::Outputs(Connection& c) {
    // libwayland keeps the pointer to a listener and does not copy the table, so both tables are
    // static and outlive this call.
    static const wl_output_listener listener = {&Outputs::OnGeometry, &Outputs::OnMode, &Outputs::OnDone,
                                                &Outputs::OnScale, &Outputs::OnOutputName,
                                                &Outputs::OnOutputDescription};
    static const zxdg_output_v1_listener logical = {&Outputs::OnLogicalPosition, &Outputs::OnLogicalSize,
                                                    &Outputs::OnLogicalDone, &Outputs::OnName,
                                                    &Outputs::OnDescription};
    for (wl_output* o : c.globals().outputs) {
        // The entry's address is the listeners' user data. It is allocated on its own so that the
        // address stays valid when entries_ grows and moves its elements.
        auto e = std::make_unique<Entry>();
        e->list = this;
        e->output = o;
        wl_output_add_listener(o, &listener, e.get());
        if (c.globals().output_manager) {
            e->logical = zxdg_output_manager_v1_get_xdg_output(c.globals().output_manager, o);
            zxdg_output_v1_add_listener(e->logical, &logical, e.get());
        }
        entries_.push_back(std::move(e));
    }
}

Outputs::~Outputs() {
    // The xdg-outputs were made here and are destroyed here; the wl_output proxies came from the
    // connection's globals and are left alone.
    for (auto& e : entries_)
        if (e->logical) zxdg_output_v1_destroy(e->logical);
}

std::vector<OutputState> Outputs::States() const {
    std::vector<OutputState> states;
    for (const auto& e : entries_) states.push_back(e->state);
    return states;
}

wl_output* Outputs::Chosen() const {
    int i = ChooseOutput(States());
    // States() keeps the order of entries_, so an index into one serves for the other.
    return i < 0 ? nullptr : entries_[static_cast<size_t>(i)]->output;
}

ScreenMapping Outputs::ProgramScreen() const {
    std::vector<OutputState> states = States();
    int i = ChooseOutput(states);
    std::string warning;
    std::optional<int> set = ScaleSetting(std::getenv("PERCHLIN_SCALE"), warning);
    if (!warning.empty()) std::fprintf(stderr, "perchlin: %s\n", warning.c_str());
    // A factor from the setting wins over the output's own scale. With neither a setting nor an
    // output the factor is 1.
    return ProgramScreenAt(set ? *set : i < 0 ? 1 : states[static_cast<size_t>(i)].scale);
}

// The output is chosen afresh on each call, so the size follows the latest events while the
// caller's factor stays, apart from being limited to 1 through kMaxFactor.
ScreenMapping Outputs::ProgramScreenAt(int factor) const {
    std::vector<OutputState> states = States();
    int i = ChooseOutput(states);
    Size size = LogicalSize(i < 0 ? OutputState{} : states[static_cast<size_t>(i)]);
    if (size.width <= 0 || size.height <= 0) size = {640, 480};  // no output yet: a screen to start on
    if (factor < 1) factor = 1;
    // A logical size of 1920x1080 at factor 2 gives a rectangle of 3840x2160 buffer pixels.
    if (factor > ScreenMapping::kMaxFactor) factor = ScreenMapping::kMaxFactor;
    // Program pixels are the output's surface coordinates; each is drawn as factor x factor.
    return ScreenMapping(Rect{0, 0, size.width * factor, size.height * factor}, factor);
}

void Outputs::OnDone(void* data, wl_output*) {
    auto* e = static_cast<Entry*>(data);
    // The other handlers write their values straight into the entry's state, one at a time, and
    // this event marks the set as complete. Acting earlier could pair a new mode with an old
    // scale. Until OnChange has set a callback, the state is stored without a report.
    if (e->list->changed_) e->list->changed_();
}

void Outputs::OnLogicalDone(void* data, zxdg_output_v1*) {
    // From xdg-output version 3 its state is complete with wl_output's done alone; before, with this.
    OnDone(data, nullptr);
}

void Outputs::OnGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                         const char*, int32_t transform) {
    static_cast<Entry*>(data)->state.transform = transform;
}

void Outputs::OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    // A compositor may also announce modes that are not in use; those must not replace the current
    // one.
    if (flags & WL_OUTPUT_MODE_CURRENT) static_cast<Entry*>(data)->state.mode = {width, height};
}

void Outputs::OnScale(void* data, wl_output*, int32_t factor) { static_cast<Entry*>(data)->state.scale = factor; }

void Outputs::OnLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    OutputState& s = static_cast<Entry*>(data)->state;
    // Position and size come as separate events, and either sets the flag. LogicalSize therefore
    // still checks that the size is positive.
    s.has_logical = true;
    s.logical_position = {x, y};
}

void Outputs::OnLogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
    OutputState& s = static_cast<Entry*>(data)->state;
    s.has_logical = true;
    s.logical_size = {width, height};
}

}  // namespace platform::wayland
