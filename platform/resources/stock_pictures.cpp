// Resources: the stock pictures every program can load without carrying them: the message-box
// icons (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK), the default application icon
// and the arrow cursor, drawn as text art in the 16-colour palette.
#include "resources/stock_pictures.h"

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

// A white speech balloon with a blue question mark.
constexpr const char kQuestion[] =
    "................................\n"
    "................................\n"
    "...........kkkkkkkkkk...........\n"
    "........kkkWWWWWWWWWWkkk........\n"
    ".......kkWWWWWWWWWWWWWWkk.......\n"
    ".....kkWWWWWWWWWWWWWWWWWWkk.....\n"
    "....kkWWWWWWWbbbbbbWWWWWWWkk....\n"
    "....kWWWWWWWbbbbbbbbWWWWWWWk....\n"
    "...kWWWWWWWWbbbWWbbbWWWWWWWWk...\n"
    "..kkWWWWWWWWWWWWWbbbWWWWWWWWkk..\n"
    "..kWWWWWWWWWWWWWbbbWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWbbbWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWbbbWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWbbbWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWWbbbWWWWWWWWWWWk..\n"
    "..kkWWWWWWWWWWWbbbWWWWWWWWWWkk..\n"
    "...kWWWWWWWWWWWbbbWWWWWWWWWWk...\n"
    "....kWWWWWWWWWWWWWWWWWWWWWWk....\n"
    "....kkWWWWWWWWWWWWWWWWWWWWkk....\n"
    ".....kkWWWWWWWWWWWWWWWWWWkk.....\n"
    "......kkWWWWWWWWWWWWWWWkk.......\n"
    "......kWWWWWWWWWWWWWWkkk........\n"
    "......kWWWWkkkkkkkkkk...........\n"
    "......kWWWkk....................\n"
    ".....kkWWkk.....................\n"
    ".....kWWkk......................\n"
    ".....kWk........................\n"
    ".....kk.........................\n"
    "....kk..........................\n"
    "....k...........................\n"
    "................................\n";

// A yellow speech balloon with a black exclamation mark.
constexpr const char kExclamation[] =
    "................................\n"
    "................................\n"
    "...........kkkkkkkkkk...........\n"
    "........kkkYYYYYYYYYYkkk........\n"
    ".......kkYYYYYYYYYYYYYYkk.......\n"
    ".....kkYYYYYYYYYYYYYYYYYYkk.....\n"
    "....kkYYYYYYYYkkkYYYYYYYYYkk....\n"
    "....kYYYYYYYYYkkkYYYYYYYYYYk....\n"
    "...kYYYYYYYYYYkkkYYYYYYYYYYYk...\n"
    "..kkYYYYYYYYYYkkkYYYYYYYYYYYkk..\n"
    "..kYYYYYYYYYYYkkkYYYYYYYYYYYYk..\n"
    "..kYYYYYYYYYYYkkkYYYYYYYYYYYYk..\n"
    "..kYYYYYYYYYYYkkkYYYYYYYYYYYYk..\n"
    "..kYYYYYYYYYYYYkYYYYYYYYYYYYYk..\n"
    "..kYYYYYYYYYYYYkYYYYYYYYYYYYYk..\n"
    "..kYYYYYYYYYYYYYYYYYYYYYYYYYYk..\n"
    "..kkYYYYYYYYYYkkkYYYYYYYYYYYkk..\n"
    "...kYYYYYYYYYYkkkYYYYYYYYYYYk...\n"
    "....kYYYYYYYYYkkkYYYYYYYYYYk....\n"
    "....kkYYYYYYYYYYYYYYYYYYYYkk....\n"
    ".....kkYYYYYYYYYYYYYYYYYYkk.....\n"
    "......kkYYYYYYYYYYYYYYYkk.......\n"
    "......kYYYYYYYYYYYYYYkkk........\n"
    "......kYYYYkkkkkkkkkk...........\n"
    "......kYYYkk....................\n"
    ".....kkYYkk.....................\n"
    ".....kYYkk......................\n"
    ".....kYk........................\n"
    ".....kk.........................\n"
    "....kk..........................\n"
    "....k...........................\n"
    "................................\n";

// A white speech balloon with a blue "i".
constexpr const char kAsterisk[] =
    "................................\n"
    "................................\n"
    "...........kkkkkkkkkk...........\n"
    "........kkkWWWWWWWWWWkkk........\n"
    ".......kkWWWWWWWWWWWWWWkk.......\n"
    ".....kkWWWWWWWWWWWWWWWWWWkk.....\n"
    "....kkWWWWWWWWbbbWWWWWWWWWkk....\n"
    "....kWWWWWWWWWbbbWWWWWWWWWWk....\n"
    "...kWWWWWWWWWWWWWWWWWWWWWWWWk...\n"
    "..kkWWWWWWWWWbbbbWWWWWWWWWWWkk..\n"
    "..kWWWWWWWWWWbbbbWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWbbbWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWbbbWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWbbbWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWbbbWWWWWWWWWWWWk..\n"
    "..kWWWWWWWWWWWbbbWWWWWWWWWWWWk..\n"
    "..kkWWWWWWWWWWbbbWWWWWWWWWWWkk..\n"
    "...kWWWWWWWWWbbbbbWWWWWWWWWWk...\n"
    "....kWWWWWWWWbbbbbWWWWWWWWWk....\n"
    "....kkWWWWWWWWWWWWWWWWWWWWkk....\n"
    ".....kkWWWWWWWWWWWWWWWWWWkk.....\n"
    "......kkWWWWWWWWWWWWWWWkk.......\n"
    "......kWWWWWWWWWWWWWWkkk........\n"
    "......kWWWWkkkkkkkkkk...........\n"
    "......kWWWkk....................\n"
    ".....kkWWkk.....................\n"
    ".....kWWkk......................\n"
    ".....kWk........................\n"
    ".....kk.........................\n"
    "....kk..........................\n"
    "....k...........................\n"
    "................................\n";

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

std::optional<IconImage> FromArt(const char* art) {
    icons::IconError error;
    return icons::ParseIconArt(art, error);
}

}  // namespace

const char* StockIconArt(int id) {
    switch (id) {
        case kIdiApplication: return kApplication;
        case kIdiHand: return kHand;
        case kIdiQuestion: return kQuestion;
        case kIdiExclamation: return kExclamation;
        case kIdiAsterisk: return kAsterisk;
        default: return nullptr;
    }
}

const char* StockCursorArt(int id) { return id == kIdcArrow ? kArrow : nullptr; }

std::optional<IconImage> StockIcon(int id) {
    const char* art = StockIconArt(id);
    return art ? FromArt(art) : std::nullopt;
}

std::optional<IconImage> StockCursor(int id) {
    const char* art = StockCursorArt(id);
    return art ? FromArt(art) : std::nullopt;
}

}  // namespace platform::resources
