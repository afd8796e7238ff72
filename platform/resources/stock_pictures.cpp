// Resources: the stock pictures every program can load without carrying them: the message-box
// icons (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK), the default application icon
// and the arrow cursor, drawn as text art in the 16-colour palette.
#include "resources/stock_pictures.h"

#include <array>
#include <cstddef>

#include "resources/image/icon_art.h"

namespace platform::resources {

namespace {

// A blank window: black frame, blue caption with its system-menu box, white client area.
constexpr const char kApplication[] =
    "................................\n"
    "................................\n"
    "................................\n"
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..\n"
    "..kllllkbbbbbbbbbbbbbbbbbbbbbk..\n"
    "..kllllkbbbbbbbbbbbbbbbbbbbbbk..\n"
    "..klWWlkbbbbbbbbbbbbbbbbbbbbbk..\n"
    "..kllllkbbbbbbbbbbbbbbbbbbbbbk..\n"
    "..kllllkbbbbbbbbbbbbbbbbbbbbbk..\n"
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..\n"
    "................................\n"
    "................................\n"
    "................................\n";

// Stop: a red disc with a white cross.
constexpr const char kHand[] =
    "................................\n"
    "................................\n"
    "...........kkkkkkkkkk...........\n"
    ".........kkRRRRRRRRRRkk.........\n"
    ".......kkRRRRRRRRRRRRRRkk.......\n"
    "......kkRRRRRRRRRRRRRRRRkk......\n"
    ".....kkRRRRRRRRRRRRRRRRRRkk.....\n"
    "....kkRRRRRRRRRRRRRRRRRRRRkk....\n"
    "....kRRRWWWRRRRRRRRRRWWWRRRk....\n"
    "...kRRRRWWWWRRRRRRRRWWWWRRRRk...\n"
    "...kRRRRWWWWWRRRRRRWWWWWRRRRk...\n"
    "..kRRRRRRWWWWWRRRRWWWWWRRRRRRk..\n"
    "..kRRRRRRRWWWWWRRWWWWWRRRRRRRk..\n"
    "..kRRRRRRRRWWWWWWWWWWRRRRRRRRk..\n"
    "..kRRRRRRRRRWWWWWWWWRRRRRRRRRk..\n"
    "..kRRRRRRRRRRWWWWWWRRRRRRRRRRk..\n"
    "..kRRRRRRRRRRWWWWWWRRRRRRRRRRk..\n"
    "..kRRRRRRRRRWWWWWWWWRRRRRRRRRk..\n"
    "..kRRRRRRRRWWWWWWWWWWRRRRRRRRk..\n"
    "..kRRRRRRRWWWWWRRWWWWWRRRRRRRk..\n"
    "..kRRRRRRWWWWWRRRRWWWWWRRRRRRk..\n"
    "...kRRRRWWWWWRRRRRRWWWWWRRRRk...\n"
    "...kRRRRWWWWRRRRRRRRWWWWRRRRk...\n"
    "....kRRRWWWRRRRRRRRRRWWWRRRk....\n"
    "....kkRRRRRRRRRRRRRRRRRRRRkk....\n"
    ".....kkRRRRRRRRRRRRRRRRRRkk.....\n"
    "......kkRRRRRRRRRRRRRRRRkk......\n"
    ".......kkRRRRRRRRRRRRRRkk.......\n"
    ".........kkRRRRRRRRRRkk.........\n"
    "...........kkkkkkkkkk...........\n"
    "................................\n"
    "................................\n";

// The speech balloon of the question, exclamation and information icons, '*' where its fill goes.
constexpr const char kBalloon[] =
    "................................\n"
    "................................\n"
    "...........kkkkkkkkkk...........\n"
    "........kkk**********kkk........\n"
    ".......kk**************kk.......\n"
    ".....kk******************kk.....\n"
    "....kk********************kk....\n"
    "....k**********************k....\n"
    "...k************************k...\n"
    "..kk************************kk..\n"
    "..k**************************k..\n"
    "..k**************************k..\n"
    "..k**************************k..\n"
    "..k**************************k..\n"
    "..k**************************k..\n"
    "..k**************************k..\n"
    "..kk************************kk..\n"
    "...k************************k...\n"
    "....k**********************k....\n"
    "....kk********************kk....\n"
    ".....kk******************kk.....\n"
    "......kk***************kk.......\n"
    "......k**************kkk........\n"
    "......k****kkkkkkkkkk...........\n"
    "......k***kk....................\n"
    ".....kk**kk.....................\n"
    ".....k**kk......................\n"
    ".....k*k........................\n"
    ".....kk.........................\n"
    "....kk..........................\n"
    "....k...........................\n"
    "................................\n";

// The marks drawn on the balloon, from its seventh line down; '.' lets the balloon show.
constexpr int kMarkTop = 6;

// Twelve lines, covering balloon rows 6 to 17: the hook, one empty line where the fill shows
// through, and the dot. Each line must keep its full 32 characters and newline, because Balloon()
// lays the text over the balloon by plain offset and a short line would shift everything after it.
constexpr const char kQuestionMark[] =
    ".............bbbbbb.............\n"
    "............bbbbbbbb............\n"
    "............bbb..bbb............\n"
    ".................bbb............\n"
    "................bbb.............\n"
    "...............bbb..............\n"
    "...............bbb..............\n"
    "...............bbb..............\n"
    "................................\n"
    "...............bbb..............\n"
    "...............bbb..............\n"
    "...............bbb..............\n";

// Thirteen lines, rows 6 to 18. The stroke is three pixels wide and narrows to one for its last
// two rows; the empty line separates it from the dot.
constexpr const char kExclamationMark[] =
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "...............k................\n"
    "...............k................\n"
    "................................\n"
    "..............kkk...............\n"
    "..............kkk...............\n"
    "..............kkk...............\n";

// Also thirteen lines, rows 6 to 18: a two-row dot, a gap, then a stem that is wider at its top
// left and at its foot.
constexpr const char kInformationMark[] =
    "..............bbb...............\n"
    "..............bbb...............\n"
    "................................\n"
    ".............bbbb...............\n"
    ".............bbbb...............\n"
    "..............bbb...............\n"
    "..............bbb...............\n"
    "..............bbb...............\n"
    "..............bbb...............\n"
    "..............bbb...............\n"
    "..............bbb...............\n"
    ".............bbbbb..............\n"
    ".............bbbbb..............\n";

using BalloonArt = std::array<char, sizeof kBalloon>;

// The balloon filled with `fill`, `mark` drawn over it.
template <std::size_t N>
constexpr BalloonArt Balloon(char fill, const char (&mark)[N]) {
    // A row of art is 32 characters and a newline, so the mark starts at 6 * 33 = 198, the first
    // character of row 6.
    constexpr std::size_t at = kMarkTop * (icons::kIconSize + 1);
    // N counts the mark's terminating zero. The balloon holds 32 * 33 + 1 = 1057 characters; a
    // 13-line mark has N = 430 and ends at 628. At most 26 lines would fit. Being checked at
    // compile time, a longer mark stops the build instead of writing past the array.
    static_assert(at + N <= sizeof kBalloon, "the mark runs off the balloon");
    BalloonArt art{};
    // Every '*' has to be replaced, because it is no art character and ParseIconArt would refuse
    // the picture. The loop also copies the terminating zero, which the readers of data() need to
    // find the end of the text.
    for (std::size_t i = 0; i < art.size(); ++i) art[i] = kBalloon[i] == '*' ? fill : kBalloon[i];
    // Stops before the mark's own terminating zero; copying that would end the picture in the
    // middle of the balloon. The mark's newlines are copied, but they land on the balloon's
    // newlines since both have lines of equal length.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (mark[i] != icons::kTransparentChar) art[at + i] = mark[i];
    return art;
}

// A white balloon with a blue question mark, a yellow one with a black exclamation mark, a white
// one with a blue "i".
constexpr BalloonArt kQuestion = Balloon('W', kQuestionMark);
// 'Y' is the bright yellow 0xFFFF00; the lower-case 'y' would fill the balloon with olive,
// 0x808000.
constexpr BalloonArt kExclamation = Balloon('Y', kExclamationMark);
// The 'b' of this mark and of the question mark is the dark blue 0x000080, not the bright 'B'
// (0x0000FF).
constexpr BalloonArt kAsterisk = Balloon('W', kInformationMark);

// The arrow pointer, its tip at the top-left pixel.
constexpr const char kArrow[] =
    "k...............................\n"
    "kk..............................\n"
    "kWk.............................\n"
    "kWWk............................\n"
    "kWWWk...........................\n"
    "kWWWWk..........................\n"
    "kWWWWWk.........................\n"
    "kWWWWWWk........................\n"
    "kWWWWWWWk.......................\n"
    "kWWWWWWWWk......................\n"
    "kWWWWWkkkkk.....................\n"
    "kWWkWWk.........................\n"
    "kWk.kWWk........................\n"
    "kk..kWWk........................\n"
    "k....kWWk.......................\n"
    ".....kWWk.......................\n"
    "......kWWk......................\n"
    "......kWWk......................\n"
    ".......kk.......................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n"
    "................................\n";

// Takes the text up to its terminating zero, so `art` must be neither null nor unterminated;
// StockIcon and StockCursor test for null first.
std::optional<IconImage> FromArt(const char* art) {
    // The parser's message is dropped here. A mistake in one of the drawings therefore shows up
    // only as a missing picture, which LoadIcon and LoadCursor turn into handle 0.
    icons::IconError error;
    return icons::ParseIconArt(art, error);
}

}  // namespace

// The returned text lives as long as the program, since the drawings are constants at namespace
// level; the caller must not free it.
const char* StockIconArt(int id) {
    switch (id) {
        case kIdiApplication: return kApplication;
        case kIdiHand: return kHand;
        // The balloon icons are arrays rather than string literals, but carry the terminating zero
        // copied by Balloon(), so they can be read in the same way as the others.
        case kIdiQuestion: return kQuestion.data();
        case kIdiExclamation: return kExclamation.data();
        case kIdiAsterisk: return kAsterisk.data();
        // An unknown number is an ordinary outcome, not a fault: it becomes an empty result in
        // StockIcon and handle 0 in LoadIcon.
        default: return nullptr;
    }
}

// Adding a cursor means choosing its drawing here; StockCursor and LoadCursor already pass on
// whichever number they are given.
const char* StockCursorArt(int id) { return id == kIdcArrow ? kArrow : nullptr; }

// Parses the drawing anew on each call and returns a separate picture. Keeping one copy per icon
// is the work of PictureHandle, which calls this only while the icon has no handle.
std::optional<IconImage> StockIcon(int id) {
    const char* art = StockIconArt(id);
    return art ? FromArt(art) : std::nullopt;
}

// Works like StockIcon. Its pictures go into the same table as icons, and the separate
// "stock-cursor:" keys keep a cursor and an icon with equal numbers from sharing a handle.
std::optional<IconImage> StockCursor(int id) {
    const char* art = StockCursorArt(id);
    return art ? FromArt(art) : std::nullopt;
}

}  // namespace platform::resources
