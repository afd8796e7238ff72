// Tests of the .ico reader and writer: pixels and mask of 32 x 32 images in 2, 16 and 256 colours,
// the choice among several images, and the faults of broken files.
#include "resources/image/icon_file.h"

#include <gtest/gtest.h>

#include "ico_builder.h"
#include "resources/image/icon_art.h"

namespace {

using platform::icons::IconError;
using platform::icons::ReadIcoFile;
using platform::icons::WriteIcoFile;
using resources_test::BuildIco;
using resources_test::IcoImage;
using resources_test::VgaPalette;

// Pixels are stored row by row from the top. x and y must lie inside the image, as nothing checks
// them.
uint32_t At(const platform::IconImage& im, int x, int y) { return im.color[static_cast<size_t>(y) * im.width + x]; }
// Any mask value other than 0 means transparent.
bool Clear(const platform::IconImage& im, int x, int y) { return im.mask[static_cast<size_t>(y) * im.width + x] != 0; }

// A picture where every pixel is told apart: colour from (x + 3y) mod 16, the left column and the
// bottom-right corner transparent.
IcoImage Distinct4Bit() {
    IcoImage im;
    im.palette = VgaPalette();
    // One step right adds 1 and one step down adds 3, so swapped half-bytes or shifted rows change
    // the colours. An upside-down picture differs too: rows y and 31 - y are 93 - 6y apart, which
    // is odd and so never a multiple of 16.
    im.index = [](int x, int y) { return (x + 3 * y) % 16; };
    im.transparent = [](int x, int y) { return x == 0 || (x == 31 && y == 31); };
    return im;
}

TEST(IcoReader, Reads16ColourPixelsTopRowFirstWithMask) {
    IconError error;
    auto image = ReadIcoFile(BuildIco({Distinct4Bit()}), error);
    ASSERT_TRUE(image) << error.message;
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    const auto palette = VgaPalette();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool transparent = x == 0 || (x == 31 && y == 31);
            ASSERT_EQ(Clear(*image, x, y), transparent) << x << "," << y;
            // Transparent pixels must read as 0 whatever the file holds there. At (0, 1) the file
            // has index 3, which is 0x808000, and the reader must still give 0.
            ASSERT_EQ(At(*image, x, y), transparent ? 0u : palette[(x + 3 * y) % 16]) << x << "," << y;
        }
}

TEST(IcoReader, Reads2And256ColourImages) {
    struct Case {
        int bits;
        std::vector<uint32_t> palette;
    };
    for (const Case& c : {Case{1, {0x102030, 0xA0B0C0}}, Case{8, std::vector<uint32_t>(256, 0x445566)}}) {
        IcoImage im;
        im.bits = c.bits;
        im.palette = c.palette;
        // Entry 200 is the only one that differs, and its index needs the full byte, so an index
        // cut to fewer bits would show the wrong colour.
        if (c.bits == 8) im.palette[200] = 0x123456;
        // A checkerboard: an even x + y takes the first colour, an odd one the second. (5, 30)
        // sums to 35 and so has the same colour as (1, 0).
        im.index = [&](int x, int y) { return c.bits == 8 ? ((x + y) % 2 ? 200 : 3) : (x + y) % 2; };
        IconError error;
        auto image = ReadIcoFile(BuildIco({im}), error);
        ASSERT_TRUE(image) << c.bits << ": " << error.message;
        EXPECT_EQ(At(*image, 0, 0), c.bits == 8 ? 0x445566u : 0x102030u) << c.bits;
        EXPECT_EQ(At(*image, 1, 0), c.bits == 8 ? 0x123456u : 0xA0B0C0u) << c.bits;
        EXPECT_EQ(At(*image, 5, 30), c.bits == 8 ? 0x123456u : 0xA0B0C0u) << c.bits;
    }
}

// Each image is filled with a colour of its own, so one pixel tells which was chosen: red for the
// large one, white for the two-colour one, yellow for the one wanted.
TEST(IcoReader, Prefers32x32In16ColoursAmongSeveralImages) {
    IcoImage big;  // 48 x 48 comes first but is not the size wanted
    big.width = big.height = 48;
    big.palette = VgaPalette();
    big.index = [](int, int) { return 9; };
    // Has the right size and comes before the 16-colour image, so a reader that took the first 32
    // by 32 image would return white.
    IcoImage mono;
    mono.bits = 1;
    mono.palette = {0x000000, 0xFFFFFF};
    mono.index = [](int, int) { return 1; };
    IcoImage sixteen;
    sixteen.palette = VgaPalette();
    sixteen.index = [](int, int) { return 11; };

    IconError error;
    auto image = ReadIcoFile(BuildIco({big, mono, sixteen}), error);
    ASSERT_TRUE(image) << error.message;
    EXPECT_EQ(At(*image, 10, 10), 0xFFFF00u);
}

TEST(IcoReader, RefusesBrokenFilesWithAReason) {
    // Holds a single image, so its directory entry starts at byte 6 and the image itself at byte
    // 22. The byte changes below rely on that.
    auto good = BuildIco({Distinct4Bit()});
    // Changes a fresh copy on each call, so the faults don't add up from case to case.
    auto with = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    IcoImage rle = Distinct4Bit();
    rle.compression = 2;
    IcoImage deep = Distinct4Bit();
    deep.bits = 24;
    deep.palette.clear();
    IcoImage bad_index;
    // Three entries instead of 16, with colors_used saying so. Index 5 fits in 4 bits but lies
    // beyond the palette, and it occurs only in column 7.
    bad_index.palette = {0, 0xFFFFFF, 0xFF0000};
    bad_index.colors_used = 3;
    bad_index.index = [](int x, int) { return x == 7 ? 5 : 1; };
    IcoImage small = Distinct4Bit();
    small.width = small.height = 16;

    // Byte 2 is the file type (1 icon, 2 cursor), byte 4 the image count and byte 18 the low byte
    // of the image offset, here made 0x7FFF. Twelve bytes leave only 6 of the 16 in the directory
    // entry. Byte 22 + 8 is the height in the image header, set to 32 where 64 belongs.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not an icon file"},
        {"a cursor", with([](auto& b) { b[2] = 2; }), "not an icon file"},
        {"no images", with([](auto& b) { b[4] = 0; }), "no image"},
        {"directory cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12), "cut short"},
        {"image cut short", std::vector<uint8_t>(good.begin(), good.end() - 10), "beyond the end"},
        {"offset past the end", with([](auto& b) { b[18] = 0xFF; b[19] = 0x7F; }), "beyond the end"},
        {"PNG image", with([](auto& b) { b[22] = 0x89; b[23] = 'P'; b[24] = 'N'; b[25] = 'G'; }), "PNG"},
        {"compressed", BuildIco({rle}), "compressed"},
        {"24-bit", BuildIco({deep}), "24-bit"},
        {"colour outside the palette", BuildIco({bad_index}), "colour 5 of a 3-colour palette"},
        {"only a 16 x 16 image", BuildIco({small}), "no 32 x 32 image"},
        {"header height not doubled", with([](auto& b) { b[22 + 8] = 32; }), "does not match"},
    };
    for (const Case& c : cases) {
        IconError error;
        EXPECT_FALSE(ReadIcoFile(c.bytes, error)) << c.what;
        // Looks for the reason within the message, so its other wording may change without
        // breaking the test.
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << c.what << ": " << error.message;
    }
}

TEST(IcoWriter, WritesWhatTheReaderReadsBack) {
    platform::IconImage picture;
    picture.color.assign(32 * 32, 0);
    picture.mask.assign(32 * 32, 0);
    for (int i = 0; i < 32 * 32; ++i) {
        // 7 and 16 have no common factor, so stepping by 7 goes through all 16 colours before it
        // repeats.
        picture.color[i] = platform::icons::kVgaPalette[(i * 7) % 16];
        picture.mask[i] = (i % 5 == 0);
        // The reader returns 0 for transparent pixels, so the picture must hold 0 there as well or
        // the comparison at the end would fail.
        if (picture.mask[i]) picture.color[i] = 0;
    }
    IconError error;
    auto bytes = WriteIcoFile(picture, error);
    ASSERT_TRUE(bytes) << error.message;
    // File header, directory entry, image header, 16 palette entries of 4 bytes, 32 colour rows of
    // 16 bytes and 32 mask rows of 4 bytes.
    EXPECT_EQ(bytes->size(), 6u + 16 + 40 + 64 + 512 + 128);
    auto back = ReadIcoFile(*bytes, error);
    ASSERT_TRUE(back) << error.message;
    EXPECT_EQ(back->color, picture.color);
    EXPECT_EQ(back->mask, picture.mask);
}

TEST(IcoWriter, RefusesColoursOutsideThePaletteAndOtherSizes) {
    platform::IconImage picture;
    picture.color.assign(32 * 32, 0xFFFFFF);
    picture.mask.assign(32 * 32, 0);
    // Index 33 is 1 * 32 + 1, the pixel (1, 1) that the message must name.
    picture.color[33] = 0x123456;
    IconError error;
    EXPECT_FALSE(WriteIcoFile(picture, error));
    EXPECT_NE(error.message.find("pixel (1, 1)"), std::string::npos) << error.message;

    // Puts the good colour back, so the second refusal can only come from the width.
    picture.color[33] = 0xFFFFFF;
    picture.width = 16;
    EXPECT_FALSE(WriteIcoFile(picture, error));
}

}  // namespace
