// The clock program on the virtual desktop: the real WINMAIN runs in-process on a 640 x 480
// screen, its clock core reads the desktop's clocks, and its Windows directory is a fresh
// temporary directory. Tests act as the user and read back the screen and the program's state.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MYFUNCS.h"
#include "clock_core_state.h"
#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "scratch_directory.h"

namespace clocktest {

namespace fs = std::filesystem;
using platform::NativeWindow;
using platform::Pixel;
using platform::Point;
using platform::Rect;
using platform::VirtualDesktop;

inline VirtualDesktop* current_desktop = nullptr;
inline int64_t DesktopWallMs() { return current_desktop->WallClockMs(); }
inline int64_t DesktopMonoMs() { return current_desktop->MonotonicMs(); }

const platform::ResourceSet& ClockResources();

// Every piece of the program's state as at program start, so that runs in one process do not
// see each other.
inline void ResetProgramState()
{
    testsupport::ResetClockCoreState();
    memset(&Settings, 0, sizeof Settings);
    memset(SavePathAndFile, 0, sizeof SavePathAndFile);
    hDlgModeLess = 0;
    TimerActive = 1;
    JustGotFocus = 0;
    wClock = yClock = 0;
    hInstance = 0;
    lpfnConfigDlgProc = NULL;
    Counter = 0;
    ActiveAppName[0] = '\0';
}

inline const Pixel kBlack = 0x000000;
inline const Pixel kWhite = 0xFFFFFF;

class ClockProgram : public ::testing::Test {
public:
    void SetUp() override
    {
        setenv("TZ", "UTC0", 1);
        tzset();
        windir_ = MakeScratchDirectory("perchlin-clock");
        ASSERT_FALSE(windir_.empty());
        setenv("PERCHLIN_WINDIR", windir_.c_str(), 1);
        ResetProgramState();
        desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
        current_desktop = desktop_.get();
        SetClockSource(DesktopWallMs, DesktopMonoMs);
    }

    void TearDown() override
    {
        if (desktop_->Running())
            desktop_->Terminate();
        desktop_.reset();
        SetClockSource(nullptr, nullptr);
        current_desktop = nullptr;
        unsetenv("PERCHLIN_WINDIR");
        std::error_code ignored;
        fs::remove_all(windir_, ignored);
    }

    // The defaults, except that the dialog does not open at start.
    static SettingsType QuietSettings()
    {
        SettingsType s;
        InitSettings(&s);
        s.ConfigAtStart = 0;
        return s;
    }

    void WriteSettingsFile(const SettingsType& s)
    {
        std::ofstream out(SettingsPath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&s), sizeof s);
    }
    fs::path SettingsPath() const { return windir_ / "PERCHLIN.INI"; }

    // Starts the clock. Its one-second timer is aligned to the wall clock's seconds and may first
    // fire just after the start; letting a few milliseconds pass makes every Tick() below one tick
    // that shows the next second.
    void Start()
    {
        desktop_->StartProgram(ClockResources());
        desktop_->Advance(kSettleMs);
    }
    static constexpr int64_t kSettleMs = 10;
    void StartQuiet(SettingsType s = QuietSettings())
    {
        WriteSettingsFile(s);
        Start();
        ASSERT_NE(Clock(), 0u) << "no clock window";
    }

    // Our top-level surface titled `title` (the desktop icon of an iconic window shares its
    // window's title but is a popup), or 0.
    NativeWindow OurTopLevel(const std::string& title) const
    {
        for (const platform::VirtualWindow& w : desktop_->Surfaces())
            if (w.kind == platform::SurfaceKind::TopLevel && w.title == title)
                return w.id;
        return 0;
    }
    NativeWindow Clock() const { return OurTopLevel("Perchlin"); }
    // The iconic clock's picture on the desktop, or 0.
    NativeWindow ClockIcon() const
    {
        for (const platform::VirtualWindow& w : desktop_->Surfaces())
            if (w.kind == platform::SurfaceKind::Popup && w.title == "Perchlin" && w.visible)
                return w.id;
        return 0;
    }
    bool ClockVisible() const
    {
        std::optional<platform::VirtualWindow> w = desktop_->Window(Clock());
        return w && w->visible;
    }
    // The clock's window handle, read while the program waits.
    HWND ClockHwnd() const { return FindWindow("Perchlin", "Perchlin"); }
    Rect ClockRect() const { return desktop_->SurfaceRect(Clock()).value_or(Rect{}); }
    Point ClockCentre() const
    {
        Rect r = ClockRect();
        return {r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    // The time face, with seconds, for the desktop's wall clock now (the tests run on UTC).
    std::string TimeFaceNow() const
    {
        const int64_t secs = desktop_->WallClockMs() / 1000;
        const int hour = (int)(secs / 3600 % 24), minute = (int)(secs / 60 % 60), second = (int)(secs % 60);
        char face[32];
        snprintf(face, sizeof face, "   %02d:%02d:%02d %s   ", hour % 12 == 0 ? 12 : hour % 12, minute, second,
                 hour < 12 ? "am" : "pm");
        return face;
    }

    // The clock's client area as the screen shows it.
    platform::Surface ClientPixels() const
    {
        platform::Surface whole = desktop_->SurfacePixels(Clock());
        const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
        platform::Surface client(whole.Width() - 2 * bx, whole.Height() - 2 * by);
        for (int y = 0; y < client.Height(); y++)
            for (int x = 0; x < client.Width(); x++)
                client.Set(x, y, whole.At(x + bx, y + by));
        return client;
    }

    // Whether the clock shows `face` in the settings' font and colours: the text drawn on its own
    // matches the client area at some offset, all of its ink inside the client area, and the rest
    // of the client area is background.
    ::testing::AssertionResult ShowsFace(const std::string& face) const
    {
        const platform::gdi::BitmapFont* font = platform::gdi::StockFont(Settings.Font);
        if (!font)
            return ::testing::AssertionFailure() << "no font " << +Settings.Font;
        const Pixel fg = platform::PixelFromColorRef((uint32_t)Settings.ForeColor);
        const Pixel bg = platform::PixelFromColorRef((uint32_t)Settings.BackColor);
        platform::Surface text(font->TextWidth(face), font->Height(), bg);
        platform::gdi::render::DrawTextRun(text, text.Bounds(), *font, 0, 0, face, fg, bg, true);
        const platform::Surface client = ClientPixels();
        for (int dy = -text.Height(); dy <= client.Height(); dy++) {
            for (int dx = -text.Width(); dx <= client.Width(); dx++) {
                if (MatchesAt(client, text, dx, dy, fg, bg))
                    return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "the clock does not show \"" << face << "\"; it shows\n"
                                             << Picture(client, bg);
    }

    static bool MatchesAt(const platform::Surface& client, const platform::Surface& text, int dx, int dy, Pixel fg,
                          Pixel bg)
    {
        for (int y = 0; y < text.Height(); y++) {
            for (int x = 0; x < text.Width(); x++) {
                const int cx = x + dx, cy = y + dy;
                const bool inside = cx >= 0 && cy >= 0 && cx < client.Width() && cy < client.Height();
                if (!inside) {
                    if (text.At(x, y) == fg)
                        return false;  // ink would lie outside
                    continue;
                }
                if (client.At(cx, cy) != text.At(x, y))
                    return false;
            }
        }
        for (int y = 0; y < client.Height(); y++)
            for (int x = 0; x < client.Width(); x++) {
                const bool covered = x >= dx && y >= dy && x < dx + text.Width() && y < dy + text.Height();
                if (!covered && client.At(x, y) != bg)
                    return false;
            }
        return true;
    }

    // The client area as text: '.' background, '#' anything else.
    static std::string Picture(const platform::Surface& s, Pixel bg)
    {
        std::string out;
        for (int y = 0; y < s.Height(); y++) {
            for (int x = 0; x < s.Width(); x++)
                out += s.At(x, y) == bg ? '.' : '#';
            out += '\n';
        }
        return out;
    }
    NativeWindow TopWindow() const
    {
        std::vector<NativeWindow> stacking = desktop_->Stacking();
        return stacking.empty() ? 0 : stacking.front();
    }
    // How many of the clock's pixels have this colour.
    size_t PixelsOf(Pixel colour) const
    {
        platform::Surface pixels = desktop_->SurfacePixels(Clock());
        return (size_t)std::count(pixels.Pixels().begin(), pixels.Pixels().end(), colour);
    }
    size_t ClockPixelCount() const { return desktop_->SurfacePixels(Clock()).Pixels().size(); }

    // Another program's window, over the whole screen unless told otherwise, active.
    NativeWindow ActivateOtherProgram(const std::string& file, Pixel fill = 0x336699,
                                      Rect rect = Rect::FromSize(0, 0, 640, 480))
    {
        NativeWindow w = desktop_->AddWindow(rect, file, fill, "other");
        desktop_->Activate(w);
        return w;
    }

    void Tick(int n = 1) { desktop_->Advance(1000 * n); }

    // A click on the clock. Successive clicks land on alternate sides of it, so that two clicks in
    // the same instant of virtual time stay two clicks rather than making a double click.
    void ClickClock(platform::MouseButton button = platform::MouseButton::Left, unsigned modifiers = 0)
    {
        const Rect r = ClockRect();
        const int y = r.top + r.Height() / 2;
        const Point p = click_on_left_ ? Point{r.left + 10, y} : Point{r.right - 10, y};
        click_on_left_ = !click_on_left_;
        desktop_->Click(p, button, modifiers);
    }
    void DoubleClickClock() { desktop_->DoubleClick(ClockCentre()); }
    void Key(uint16_t vk, unsigned modifiers = 0, uint8_t ch = 0) { desktop_->Key(vk, modifiers, ch); }

    std::unique_ptr<VirtualDesktop> desktop_;
    fs::path windir_;
    bool click_on_left_ = false;
};

}  // namespace clocktest
