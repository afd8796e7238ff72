// Tests of the resources at run time: LoadIcon by name in any case and the stock icons, the arrow
// cursor, FindResource and FindDialog, and handles that are stale, forged or of another kind.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include "driver/virtual/virtual_desktop.h"
#include "kernel/modules.h"
#include "resources/image/icon_art.h"
#include "resources/stock_pictures.h"
#include "state.h"
#include "windows.h"

namespace {

using platform::IconImage;
using platform::ResourceSet;
namespace resources = platform::resources;

// A small set of single-colour icons and one dialog is installed on a virtual desktop, and the
// Windows-style calls are then made against it. LoadIcon, LoadCursor and FindResource give 16-bit
// handles, which IconImageOf and DialogOfResource turn back into pictures and templates, or null
// if the handle does not fit. Because each icon has its own colour, one pixel is enough to tell
// which picture a handle leads to. The last two tests use no fixture and so run without a
// platform.
IconImage Filled(platform::Pixel colour) {
    IconImage image;
    image.color.assign(32 * 32, colour);
    image.mask.assign(32 * 32, 0);
    return image;
}

// "#7" is the stored form of a resource numbered 7. The tests depend on these names and colours,
// and on "BUTTON" being the dialog's single item.
ResourceSet Sample() {
    ResourceSet set;
    set.icons.push_back({"AlarmIcon", Filled(0xFFFF00)});
    set.icons.push_back({"stWatchIcon", Filled(0x00FFFF)});
    set.icons.push_back({"#7", Filled(0xFF0000)});
    platform::DialogTemplate dialog;
    dialog.caption = "Perchlin v1.00";
    dialog.items.push_back({"BUTTON", 101, "&OK", 7, 122, 32, 14, 0x50010000});
    set.dialogs.push_back({"ConfigDlg", dialog});
    return set;
}

class Resources : public ::testing::Test {
protected:
    // The order of the members matters: desktop_ must exist before platform_ opens a driver from
    // it, and is destroyed after it. Install runs in the body, once the platform is up.
    Resources() : platform_(desktop_.OpenDriver()) { resources::Install(Sample()); }
    // Passing this instance asks for the program's own resources; passing 0 asks for the system's
    // stock ones.
    HINSTANCE Program() const { return platform::kernel::ProgramInstance(); }

    platform::VirtualDesktop desktop_;
    platform::ScopedPlatform platform_;
};

TEST_F(Resources, LoadIconFindsTheProgramsIconsWithoutRegardToCase) {
    HICON alarm = LoadIcon(Program(), "AlarmIcon");
    ASSERT_NE(alarm, 0);
    for (const char* spelling : {"alarmicon", "ALARMICON", "aLaRmIcOn"}) EXPECT_EQ(LoadIcon(Program(), spelling), alarm);
    HICON watch = LoadIcon(Program(), "STWATCHICON");
    ASSERT_NE(watch, 0);
    EXPECT_NE(watch, alarm);

    const IconImage* image = resources::IconImageOf(alarm);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color[0], 0xFFFF00u);
    EXPECT_EQ(resources::IconImageOf(watch)->color[0], 0x00FFFFu);

    // A number made with MAKEINTRESOURCE and the string "#7" name the same resource, so they must
    // give the same handle.
    HICON numbered = LoadIcon(Program(), MAKEINTRESOURCE(7));
    ASSERT_NE(numbered, 0);
    EXPECT_EQ(LoadIcon(Program(), "#7"), numbered);
    EXPECT_EQ(resources::IconImageOf(numbered)->color[0], 0xFF0000u);
}

TEST_F(Resources, LoadIconGivesZeroForWhatIsNotThere) {
    EXPECT_EQ(LoadIcon(Program(), "NoSuchIcon"), 0);
    // One letter short of a real name: a matching beginning is not a match.
    EXPECT_EQ(LoadIcon(Program(), "AlarmIco"), 0);
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(8)), 0);
    EXPECT_EQ(LoadIcon(Program(), nullptr), 0);
    EXPECT_EQ(LoadIcon(0, "AlarmIcon"), 0);  // the system has no icons by that name
    // Flipping one bit gives an instance that is neither the program nor 0, and it must find
    // nothing.
    EXPECT_EQ(LoadIcon(static_cast<HINSTANCE>(Program() ^ 0x0400), "AlarmIcon"), 0);
    // One past the last stock icon, as those run from 32512 to 32516.
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), 0);
}

TEST_F(Resources, StockIconsAreDistinct32x32PicturesWithTransparency) {
    LPCSTR ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    std::vector<HICON> handles;
    std::vector<std::vector<platform::Pixel>> pictures;
    for (LPCSTR id : ids) {
        HICON h = LoadIcon(0, id);
        ASSERT_NE(h, 0);
        // Loading a stock icon again gives the same handle, not a new one.
        EXPECT_EQ(LoadIcon(0, id), h);
        const IconImage* image = resources::IconImageOf(h);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        EXPECT_EQ(image->mask[0], 1) << "a corner shows the background";
        // Row 16, column 16 of a picture with 32 pixels to a row. A mask value of 1 lets the
        // background through and 0 draws the colour.
        EXPECT_EQ(image->mask[16 * 32 + 16], 0) << "the middle is drawn";
        handles.push_back(h);
        pictures.push_back(image->color);
    }
    // Compares each pair once, so two ids that shared a drawing or a handle would be named in the
    // failure.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(handles[i], handles[j]);
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
        }
    // The stop sign is red; the exclamation balloon yellow.
    EXPECT_EQ(resources::IconImageOf(LoadIcon(0, IDI_HAND))->color[6 * 32 + 16], 0xFF0000u);
    EXPECT_EQ(resources::IconImageOf(LoadIcon(0, IDI_EXCLAMATION))->color[12 * 32 + 6], 0xFFFF00u);
}

TEST_F(Resources, TheArrowCursorIsTheOnlyCursor) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_NE(arrow, LoadIcon(0, IDI_APPLICATION)) << "same number, but a cursor is not the icon";
    const IconImage* image = resources::IconImageOf(arrow);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mask[0], 0) << "the tip is at the top-left pixel";
    EXPECT_EQ(image->mask[31 * 32 + 31], 1);
    EXPECT_EQ(LoadCursor(0, IDC_WAIT), 0);
    // The arrow belongs to the system, so asking for it through the program's instance finds
    // nothing.
    EXPECT_EQ(LoadCursor(Program(), IDC_ARROW), 0);
    EXPECT_EQ(LoadCursor(0, "arrow"), 0);
}

TEST_F(Resources, FindResourceAndFindDialog) {
    HRSRC dialog = FindResource(Program(), "configdlg", RT_DIALOG);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(FindResource(Program(), "CONFIGDLG", RT_DIALOG), dialog);
    const platform::DialogTemplate* found = resources::DialogOfResource(dialog);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->caption, "Perchlin v1.00");
    // The same pointer, not just an equal dialog: both ways of looking it up lead to the one
    // stored template.
    EXPECT_EQ(resources::FindDialog("ConfigDLG"), found);
    ASSERT_EQ(found->items.size(), 1u);
    EXPECT_EQ(found->items[0].text, "&OK");

    HRSRC icon = FindResource(Program(), "alarmICON", RT_ICON);
    EXPECT_NE(icon, 0);
    EXPECT_NE(icon, dialog);
    // Both icon types lead to the same entry, so the handles are equal.
    EXPECT_EQ(FindResource(Program(), "AlarmIcon", RT_GROUP_ICON), icon);
    EXPECT_EQ(resources::DialogOfResource(icon), nullptr);

    EXPECT_EQ(FindResource(Program(), "ConfigDlg", RT_ICON), 0);
    EXPECT_EQ(FindResource(Program(), "AlarmIcon", RT_DIALOG), 0);
    EXPECT_EQ(FindResource(Program(), "ConfigDlg", RT_MENU), 0);
    // The type has to be given as its number; the word "DIALOG" is not understood.
    EXPECT_EQ(FindResource(Program(), "ConfigDlg", "DIALOG"), 0);
    EXPECT_EQ(FindResource(0, "ConfigDlg", RT_DIALOG), 0);
    EXPECT_EQ(resources::FindDialog("NoSuchDlg"), nullptr);
    EXPECT_EQ(resources::FindDialog(""), nullptr);
}

TEST_F(Resources, StaleForgedAndOtherKindsOfHandlesHaveNoPicture) {
    HICON alarm = LoadIcon(Program(), "AlarmIcon");
    ASSERT_NE(alarm, 0);
    HRSRC dialog = FindResource(Program(), "ConfigDlg", RT_DIALOG);
    // Beside 0 and 0xFFFF, these are near misses of a good handle, handles that mean something
    // else, and, last, the icon's low 13 bits with the top three replaced by 001.
    std::vector<uint16_t> bad = {0, 0xFFFF, static_cast<uint16_t>(alarm + 1), static_cast<uint16_t>(alarm + 0x20),
                                 dialog, Program(), static_cast<uint16_t>((alarm & 0x1FFF) | 0x2000)};
    for (uint16_t h : bad) EXPECT_EQ(resources::IconImageOf(h), nullptr) << std::hex << h;
    EXPECT_EQ(resources::DialogOfResource(alarm), nullptr);

    // Installing other resources retires the handles of the old ones; stock handles stay.
    HICON hand = LoadIcon(0, IDI_HAND);
    // The same name with a different colour, so an old handle that wrongly led to the new icon
    // would be noticed.
    ResourceSet other;
    other.icons.push_back({"AlarmIcon", Filled(0x000080)});
    resources::Install(other);
    EXPECT_EQ(resources::IconImageOf(alarm), nullptr);
    EXPECT_EQ(resources::DialogOfResource(dialog), nullptr);
    EXPECT_NE(resources::IconImageOf(hand), nullptr);
    HICON again = LoadIcon(Program(), "AlarmIcon");
    ASSERT_NE(again, 0);
    // The new handle must differ, or a program still holding the old one would silently get the
    // new picture.
    EXPECT_NE(again, alarm);
    EXPECT_EQ(resources::IconImageOf(again)->color[0], 0x000080u);
    EXPECT_EQ(resources::FindDialog("ConfigDlg"), nullptr);
}

TEST_F(Resources, AMalformedPictureIsRefusedRatherThanHandedOut) {
    ResourceSet set;
    IconImage broken = Filled(0xFFFFFF);
    // The colours still have 32 * 32 entries but the mask only 10, so reading the mask by pixel
    // would run past its end.
    broken.mask.resize(10);
    set.icons.push_back({"Broken", broken});
    resources::Install(set);
    EXPECT_EQ(LoadIcon(Program(), "Broken"), 0);
}

TEST(ResourcesStockArt, EveryStockDrawingReads) {
    // The pictures are drawn as text in the source; a slip in one would make LoadIcon give 0.
    for (int id : {32512, 32513, 32514, 32515, 32516}) {
        platform::icons::IconError error;
        const char* art = platform::resources::StockIconArt(id);
        ASSERT_NE(art, nullptr) << id;
        EXPECT_TRUE(platform::icons::ParseIconArt(art, error)) << id << ": line " << error.line << ": " << error.message;
    }
    platform::icons::IconError error;
    EXPECT_TRUE(platform::icons::ParseIconArt(platform::resources::StockCursorArt(32512), error)) << error.message;
}

// Without the fixture no ScopedPlatform is alive here, so the lookups must answer null or 0
// without relying on platform state.
TEST(ResourcesStopped, CallsBeforeThePlatformStartsFailQuietly) {
    EXPECT_EQ(resources::IconImageOf(0x2000 | 0x20), nullptr);
    EXPECT_EQ(resources::FindDialog("ConfigDlg"), nullptr);
    EXPECT_EQ(LoadIcon(0, IDI_HAND), 0);
}

}  // namespace
