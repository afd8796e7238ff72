// Tests of the resource compiler on scripts: what it makes of the statements it accepts (names,
// styles with the standard defaults, rectangles, texts) and the faults it reports, with the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "script_fixture.h"

namespace {

using platform::DialogItem;
using platform::DialogTemplate;
using platform::ResourceSet;
using resources_test::ScriptDir;

// Scripts written as strings are compiled one at a time with Compile from ScriptDir, which saves
// the text as test.rc in a directory made afresh for each test. Accepted scripts come back as a
// Compiled, whose ResourceSet and dependency list are checked; refused ones throw rc::ScriptError,
// whose file and message, and usually line, are checked instead. Several tests loop over a table
// of cases, so test.rc is overwritten on each round, while a.ico from SetUp and the other files a
// test writes stay in place until it ends.
class RcCompiler : public ScriptDir {};

// Returns a reference into `set`, so the Compiled it came from must outlive the result; callers
// keep that in a local. A wrong count is recorded without stopping the test, and the empty static
// is returned when there is no dialog, so later checks fail instead of indexing an empty vector.
const DialogTemplate& OnlyDialog(const ResourceSet& set) {
    EXPECT_EQ(set.dialogs.size(), 1u);
    static const DialogTemplate none;
    return set.dialogs.empty() ? none : set.dialogs[0].dialog;
}

TEST_F(RcCompiler, IconStatementsInEveryForm) {
    Write("icons/b.ico", {});
    // One palette index for all pixels makes b.ico a single colour, read back below as 0xFF0000,
    // so it can't be confused with the two-coloured a.ico.
    WriteBytes("icons/b.ico", resources_test::BuildIco({[] {
        resources_test::IcoImage im;
        im.palette = resources_test::VgaPalette();
        im.index = [](int, int) { return 9; };
        return im;
    }()}));
    // The forms differ in quoting, keyword case, memory flags and path separator. After C++
    // unescaping the third line holds two backslashes, which the script's own string rules reduce
    // to one, and that one must still lead into the icons directory.
    rc::Compiled out = Compile(
        "Quoted ICON \"a.ico\"\n"
        "bare icon a.ico\n"
        "Sub ICON PRELOAD DISCARDABLE \"icons\\\\b.ico\"\n"
        "Slash ICON icons/b.ico\n"
        "7 ICON a.ico\n");
    const auto& icons = out.resources.icons;
    ASSERT_EQ(icons.size(), 5u);
    // A numeric name is stored as text with a leading '#', so 7 becomes "#7"; other names keep the
    // case they were written in.
    const char* names[] = {"Quoted", "bare", "Sub", "Slash", "#7"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(icons[i].name, names[i]);
    // Pixels are stored row by row, 32 to a row. Index 1 is used because SetUp makes pixel 0
    // transparent, which the mask check below relies on; index 20 lies past column 16, where the
    // colour changes.
    EXPECT_EQ(icons[0].image.color[1], 0xFFFF00u);   // yellow on the left half
    EXPECT_EQ(icons[0].image.color[20], 0x00FFFFu);  // cyan on the right
    EXPECT_EQ(icons[0].image.mask[0], 1);
    // Index 100 is row 3, column 4 (3 * 32 + 4). Both spellings of the path must give the picture
    // in b.ico.
    EXPECT_EQ(icons[2].image.color[100], 0xFF0000u);
    EXPECT_EQ(icons[3].image.color[100], 0xFF0000u);
    EXPECT_NE(std::find(out.dependencies.begin(), out.dependencies.end(), Path("icons/b.ico")),
              out.dependencies.end());
}

TEST_F(RcCompiler, DialogStyleDefaultsAndTheStylesCaptionAndFontAdd) {
    // The options go between the DIALOG line and BEGIN; `style` is the complete resulting value,
    // not just the bits added. In the fifth row CAPTION adds nothing new, as WS_CAPTION is already
    // written, while FONT adds 0x40 to the 0x80 of DS_MODALFRAME, giving the final 0xC0.
    struct Case {
        const char* options;
        uint32_t style;
    } cases[] = {
        {"", 0x80880000},                                         // WS_POPUP | WS_BORDER | WS_SYSMENU
        {"CAPTION \"c\"\n", 0x80C80000},                           // + WS_CAPTION
        {"FONT 8, \"Helv\"\n", 0x80880040},                        // + DS_SETFONT
        {"STYLE WS_CHILD\n", 0x40000000},                          // STYLE replaces the default
        {"STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\nCAPTION \"Perchlin v1.00\"\n"
         "FONT 8, \"Helv\"\n", 0x90C800C0},
        {"STYLE WS_POPUPWINDOW | NOT WS_BORDER\n", 0x80080000},
    };
    // The last row shows NOT clearing a bit that came from a combined name: 0x80880000 without
    // WS_BORDER (0x00800000) leaves 0x80080000.
    for (const Case& c : cases) {
        rc::Compiled out = Compile(std::string("#include <windows.h>\nD DIALOG 15, 78, 265, 153\n") + c.options +
                                   "BEGIN\nEND\n");
        const DialogTemplate& d = OnlyDialog(out.resources);
        EXPECT_EQ(d.style, c.style) << c.options;
        EXPECT_EQ(d.x, 15);
        EXPECT_EQ(d.y, 78);
        EXPECT_EQ(d.cx, 265);
        EXPECT_EQ(d.cy, 153);
    }
    // Line breaks don't separate the parts of a dialog: header, options and body may share one
    // line.
    rc::Compiled out = Compile("D DIALOG 0,0,10,10 CAPTION \"Perchlin v1.00\" FONT 8, \"Helv\" BEGIN END");
    const DialogTemplate& d = OnlyDialog(out.resources);
    EXPECT_EQ(d.caption, "Perchlin v1.00");
    EXPECT_EQ(d.font_points, 8);
    EXPECT_EQ(d.font_name, "Helv");
}

TEST_F(RcCompiler, EachControlStatementHasItsStandardDefaults) {
    // The low bits of `style` select the control type and the high bits are window styles.
    // 0x50000000 is WS_CHILD | WS_VISIBLE, 0x00010000 is WS_TABSTOP and 0x00020000 is WS_GROUP;
    // EDITTEXT also gets WS_BORDER, hence 0x50810000. EDITTEXT and COMBOBOX take no text, so their
    // id comes first and the text must stay empty.
    struct Case {
        const char* statement;
        const char* window_class;
        int id;
        const char* text;
        uint32_t style;
    } cases[] = {
        {"PUSHBUTTON \"&OK\", 101, 1, 2, 3, 4", "BUTTON", 101, "&OK", 0x50010000},
        {"DEFPUSHBUTTON \"Go\", 102, 1, 2, 3, 4", "BUTTON", 102, "Go", 0x50010001},
        {"CHECKBOX \"c\", 103, 1, 2, 3, 4", "BUTTON", 103, "c", 0x50010002},
        {"AUTOCHECKBOX \"c\", 104, 1, 2, 3, 4", "BUTTON", 104, "c", 0x50010003},
        {"RADIOBUTTON \"r\", 105, 1, 2, 3, 4", "BUTTON", 105, "r", 0x50010004},
        {"AUTORADIOBUTTON \"AM\", 106, 1, 2, 3, 4", "BUTTON", 106, "AM", 0x50010009},
        {"GROUPBOX \"g\", 107, 1, 2, 3, 4", "BUTTON", 107, "g", 0x50000007},
        {"LTEXT \"l\", -1, 1, 2, 3, 4", "STATIC", -1, "l", 0x50020000},
        {"CTEXT \"c\", -1, 1, 2, 3, 4", "STATIC", -1, "c", 0x50020001},
        {"RTEXT \"r\", -1, 1, 2, 3, 4", "STATIC", -1, "r", 0x50020002},
        {"EDITTEXT 116, 1, 2, 3, 4", "EDIT", 116, "", 0x50810000},
        {"COMBOBOX 112, 1, 2, 3, 4", "COMBOBOX", 112, "", 0x50010001},
        {"ICON \"AlarmIcon\", -1, 1, 2, 3, 4", "STATIC", -1, "AlarmIcon", 0x50000003},
        {"ICON KeyIcon, -1, 1, 2", "STATIC", -1, "KeyIcon", 0x50000003},
        {"CONTROL \"x\", 110, \"BUTTON\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4", "BUTTON", 110, "x", 0x50010003},
    };
    for (const Case& c : cases) {
        // This script includes no header, so the BS_ and WS_ names in the CONTROL row have to
        // resolve without windows.h.
        rc::Compiled out = Compile(std::string("D DIALOG 0, 0, 100, 100\nBEGIN\n  ") + c.statement + "\nEND\n");
        const DialogTemplate& d = OnlyDialog(out.resources);
        // Fatal on purpose: reading items[0] below needs exactly this one item to exist.
        ASSERT_EQ(d.items.size(), 1u) << c.statement;
        const DialogItem& item = d.items[0];
        EXPECT_EQ(item.window_class, c.window_class) << c.statement;
        EXPECT_EQ(item.id, c.id) << c.statement;
        EXPECT_EQ(item.text, c.text) << c.statement;
        // The message repeats the style in hex because EXPECT_EQ prints the numbers in decimal,
        // which hides the bits.
        EXPECT_EQ(item.style, c.style) << std::hex << c.statement << " gave 0x" << item.style;
        EXPECT_EQ(item.x, 1) << c.statement;
        EXPECT_EQ(item.y, 2) << c.statement;
        // An ICON may leave out its size, which is then stored as 0 by 0. The text compared here
        // must stay identical to that row's statement in the table, or the row will be checked for
        // a size of 3 by 4.
        bool sized = std::string(c.statement) != "ICON KeyIcon, -1, 1, 2";
        EXPECT_EQ(item.cx, sized ? 3 : 0) << c.statement;
        EXPECT_EQ(item.cy, sized ? 4 : 0) << c.statement;
    }
}

TEST_F(RcCompiler, WrittenStylesAddToTheDefaultsAndNotTakesAway) {
    // Window styles are merged with the defaults bit by bit, but the type in the low bits is
    // replaced as a whole. CBS_DROPDOWN (2) on a COMBOBOX gives type 2; merging it with the
    // default type 1 would give 3, which is CBS_DROPDOWNLIST.
    struct Case {
        const char* statement;
        uint32_t style;
    } cases[] = {
        {"EDITTEXT 125, 1, 2, 3, 4, ES_CENTER | ES_UPPERCASE", 0x50810009},
        {"CTEXT \"s\", 150, 1, 2, 3, 4, NOT WS_GROUP", 0x50000001},
        {"CTEXT \"s\", 150, 1, 2, 3, 4, SS_CENTER | WS_GROUP", 0x50020001},
        {"COMBOBOX 112, 1, 2, 3, 4, CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT", 0x50010403},
        // a control type written in the style replaces the statement's default type
        {"COMBOBOX 112, 1, 2, 3, 4, CBS_DROPDOWN", 0x50010002},
        {"LTEXT \"x\", 1, 1, 2, 3, 4, SS_BLACKFRAME", 0x50020007},
        {"PUSHBUTTON \"x\", 1, 1, 2, 3, 4, WS_DISABLED | NOT WS_TABSTOP", 0x58000000},
        {"PUSHBUTTON \"x\", 1, 1, 2, 3, 4, NOT WS_VISIBLE | WS_GROUP", 0x40030000},
        {"CONTROL \"\", 1, STATIC, SS_BLACKFRAME | NOT WS_VISIBLE, 1, 2, 3, 4", 0x40000007},
        {"CONTROL \"\", 1, \"STATIC\", 0x0007L, 1, 2, 3, 4", 0x50000007},
    };
    // NOT works the same at either end of the list: a PUSHBUTTON with NOT WS_VISIBLE | WS_GROUP
    // goes from 0x50010000 to 0x40030000, losing 0x10000000 and gaining 0x00020000.
    for (const Case& c : cases) {
        rc::Compiled out = Compile(std::string("D DIALOG 0, 0, 100, 100\nBEGIN\n  ") + c.statement + "\nEND\n");
        const DialogTemplate& d = OnlyDialog(out.resources);
        ASSERT_EQ(d.items.size(), 1u) << c.statement;
        EXPECT_EQ(d.items[0].style, c.style) << std::hex << c.statement << " gave 0x" << d.items[0].style;
    }
}

TEST_F(RcCompiler, ProgramHeadersGiveTheIdentifiersAndTheirDeclarationsAreIgnored) {
    // The typedef and the prototype have to be skipped without an error. The line under #ifndef
    // RC_INVOKED must never reach the parser, so that macro has to be defined while a script is
    // preprocessed.
    Write("ids.h",
          "#ifndef IDS_H\n#define IDS_H\n#define IDC_FIRST 200\n#define BOX_X (10 + 2)\n"
          "typedef struct { int a; } Thing;\nint Function(const char* s);\n"
          "#ifndef RC_INVOKED\nthis is no resource statement\n#endif\n#endif\n");
    // Each number field takes an expression, and braces may replace BEGIN and END. Names come from
    // three places here: MYCONST.h on the program's include path, ids.h beside the script, and a
    // #define in the script itself.
    rc::Compiled out = Compile(
        "#include <windows.h>\n"
        "#include \"MYCONST.h\"\n"
        "#include \"ids.h\"\n"
        "#define LOCAL_ID 300\n"
        "D DIALOG 0x10, -4, 2 * 50, 100 / 4\n"
        "STYLE WS_POPUPWINDOW\n"
        "{\n"
        "  pushbutton \"&OK\", IDD_OK, BOX_X, 1, 2, 3\n"
        "  PUSHBUTTON \"a\", IDC_FIRST + 1, -4, 6, 272, 8\n"
        "  PUSHBUTTON \"b\", LOCAL_ID | 1, (1 + 2) * 3, 0, 0, 0\n"
        "}\n");
    const DialogTemplate& d = OnlyDialog(out.resources);
    EXPECT_EQ(d.x, 16);
    EXPECT_EQ(d.y, -4);
    EXPECT_EQ(d.cx, 100);
    EXPECT_EQ(d.cy, 25);
    EXPECT_EQ(d.style, 0x80880000u);
    ASSERT_EQ(d.items.size(), 3u);
    // IDD_OK has its value from MYCONST.h, so changing that header's number means changing this
    // one.
    EXPECT_EQ(d.items[0].id, 101);
    EXPECT_EQ(d.items[0].x, 12);
    // 201 is 200 + 1 from ids.h, and 301 further down is 300 | 1, where the bit is not yet set and
    // so adds one.
    EXPECT_EQ(d.items[1].id, 201);
    EXPECT_EQ(d.items[1].x, -4);
    EXPECT_EQ(d.items[1].cx, 272);
    EXPECT_EQ(d.items[2].id, 301);
    EXPECT_EQ(d.items[2].x, 9);
    // Matches the end of a path because the directories in front depend on where the build and the
    // scratch directory are. The leading slash in the arguments keeps a longer file name with the
    // same ending from matching.
    auto has = [&](const std::string& end) {
        return std::any_of(out.dependencies.begin(), out.dependencies.end(),
                           [&](const std::string& p) { return p.ends_with(end); });
    };
    EXPECT_TRUE(has("/MYCONST.h"));
    EXPECT_TRUE(has("/windows.h"));
    EXPECT_TRUE(has("/ids.h"));
}

TEST_F(RcCompiler, NumbersJoinLeftToRightWithProductsFirstThenSumsThenAnd) {
    // The rows are chosen so that wrong grouping changes the number: 7 - 2 - 1 would be 6 if
    // joined from the right, and 6 & 3 + 1 would be 3 if '&' came before '+'. Division drops the
    // fraction towards zero, so -7 / 2 is -3.
    struct Case {
        const char* expression;
        int value;
    } cases[] = {
        {"7 - 2 - 1", 4},
        {"2 + 3 * 4", 14},
        {"20 / 3 / 2", 3},
        {"-7 / 2", -3},
        {"12 / -1", -12},
        {"6 & 3 + 1", 4},
        {"1 | 6 & 3", 3},
        {"~0 & 255", 255},
        {"-(2 - 5) * 2", 6},
    };
    for (const Case& c : cases) {
        // The expression takes the place of the dialog's x, so a new row's result must also be
        // within the range allowed for a coordinate.
        rc::Compiled out = Compile(std::string("D DIALOG ") + c.expression + ", 0, 1, 1 BEGIN END\n");
        EXPECT_EQ(OnlyDialog(out.resources).x, c.value) << c.expression;
    }
}

TEST_F(RcCompiler, StringsTakeDoubledQuotesAndEscapes) {
    // Two quotes inside a script string stand for one. The hex escape \x41 and the octal escape
    // \101 both mean 'A', so the second text ends in "AA"; the L prefix is accepted and leaves no
    // trace in the text.
    rc::Compiled out = Compile(
        "D DIALOG 0, 0, 10, 10\nCAPTION \"Say \"\"hi\"\"\"\nBEGIN\n"
        "  LTEXT \"What's so special about this Clock?\", -1, 0, 0, 1, 1\n"
        "  LTEXT \"tab\\there \\\\ back\\x41\\101\", -1, 0, 0, 1, 1\n"
        "  LTEXT \"\", -1, 0, 0, 1, 1\n"
        "  LTEXT L\"wide\", -1, 0, 0, 1, 1\n"
        "END\n");
    const DialogTemplate& d = OnlyDialog(out.resources);
    EXPECT_EQ(d.caption, "Say \"hi\"");
    ASSERT_EQ(d.items.size(), 4u);
    EXPECT_EQ(d.items[0].text, "What's so special about this Clock?");
    EXPECT_EQ(d.items[1].text, "tab\there \\ backAA");
    EXPECT_EQ(d.items[2].text, "");
    EXPECT_EQ(d.items[3].text, "wide");
}

TEST_F(RcCompiler, SeveralResourcesKeepTheirOrderAndNames) {
    // Icons and dialogs alternate in the script but land in separate lists, so order is kept
    // within a kind and not between kinds.
    rc::Compiled out = Compile(
        "AlarmIcon ICON a.ico\nConfigDlg DIALOG 1, 2, 3, 4 BEGIN END\nstWatchIcon ICON a.ico\n"
        "Other DIALOG DISCARDABLE 5, 6, 7, 8 BEGIN LTEXT \"x\", 1, 0, 0, 1, 1 END\n");
    ASSERT_EQ(out.resources.icons.size(), 2u);
    EXPECT_EQ(out.resources.icons[0].name, "AlarmIcon");
    EXPECT_EQ(out.resources.icons[1].name, "stWatchIcon");
    ASSERT_EQ(out.resources.dialogs.size(), 2u);
    EXPECT_EQ(out.resources.dialogs[0].name, "ConfigDlg");
    EXPECT_EQ(out.resources.dialogs[1].name, "Other");
    // An x of 5 shows that DISCARDABLE was skipped and not taken for the first coordinate.
    EXPECT_EQ(out.resources.dialogs[1].dialog.x, 5);
    EXPECT_EQ(out.resources.dialogs[1].dialog.items.size(), 1u);
}

// ---- faults

struct Fault {
    const char* what;
    // A std::string, not a pointer, because many rows are built by joining the shared dialog
    // opening or a long run of characters.
    std::string script;
    int line;
    // Any part of the message is enough; the test searches for it and does not compare the whole
    // text.
    const char* message;
};

TEST_F(RcCompiler, ReportsFaultsWithTheirLine) {
    Write("broken.ico", "this is not an icon");
    const std::string dialog = "D DIALOG 0, 0, 100, 100\nBEGIN\n";
    const Fault faults[] = {
        {"unknown style name", "D DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2, "unknown name 'WS_NOSUCH'"},
        {"missing comma", dialog + "  PUSHBUTTON \"a\", 1, 2, 3 4, 5\nEND\n", 3, "expected ','"},
        {"missing field", dialog + "  LTEXT \"a\", 1, 2, 3, 4\nEND\n", 4, "expected ',' and the LTEXT's height"},
        {"text not quoted", dialog + "  LTEXT abc, 1, 2, 3, 4, 5\nEND\n", 3, "LTEXT's text"},
        {"unterminated string", dialog + "\n  LTEXT \"abc, 1, 2, 3, 4, 5\nEND\n", 4, "not closed"},
        {"unknown control", dialog + "  BUTTON \"a\", 1, 2, 3, 4, 5\nEND\n", 3, "expected a control statement"},
        {"unsupported control", dialog + "  LISTBOX 1, 2, 3, 4, 5\nEND\n", 3, "LISTBOX controls are not supported"},
        {"no END", dialog + "  LTEXT \"a\", 1, 2, 3, 4, 5\n", 3, "no END (its BEGIN is at line 2)"},
        {"no BEGIN", "D DIALOG 0, 0, 1, 1\nCAPTION \"x\"\n", 2, "no BEGIN"},
        {"unsupported resource", "\n\nM MENU\nBEGIN\nEND\n", 3, "MENU resources are not supported"},
        {"unsupported statement", "\nSTRINGTABLE\nBEGIN\nEND\n", 2, "STRINGTABLE statements are not supported"},
        {"no type", "\nLonely\n", 2, "has no type"},
        {"unknown type", "X WIDGET a.ico\n", 1, "expected a resource type"},
        {"missing icon file", "\n\nX ICON \"nothere.ico\"\n", 3, "cannot open the icon file 'nothere.ico'"},
        {"broken icon file", "X ICON a.ico\nY ICON broken.ico\n", 2, "not an icon file"},
        {"duplicate icon", "AlarmIcon ICON a.ico\n\nALARMICON ICON a.ico\n", 3, "defined twice (first at"},
        {"duplicate dialog", "D DIALOG 0,0,1,1 BEGIN END\nd DIALOG 0,0,1,1 BEGIN END\n", 2, "DIALOG resource 'd' is defined twice"},
        {"coordinate out of range", dialog + "  LTEXT \"a\", 1, 40000, 3, 4, 5\nEND\n", 3, "out of range"},
        {"negative width", "D DIALOG 0, 0, -5, 1 BEGIN END\n", 1, "the dialog's width -5 is out of range"},
        {"NOT in a number", dialog + "  LTEXT \"a\", NOT 1, 2, 3, 4, 5\nEND\n", 3, "NOT belongs in a style"},
        {"NOT with +", dialog + "  LTEXT \"a\", 1, 2, 3, 4, 5, NOT WS_GROUP + 1\nEND\n", 3, "NOT can only be joined with '|'"},
        {"division by zero", "D DIALOG 0, 0, 1 / 0, 1 BEGIN END\n", 1, "division by zero"},
        {"stray character", "\nX ICON a.ico\n@\n", 3, "unexpected character '@'"},
        {"bad number", dialog + "  LTEXT \"a\", 12abc, 2, 3, 4, 5\nEND\n", 3, "'12abc' is not a number"},
        {"menu in a dialog", "D DIALOG 0, 0, 1, 1\nMENU Main\nBEGIN\nEND\n", 2, "MENU in a dialog is not supported"},
        {"empty class", dialog + "  CONTROL \"\", 1, \"\", 0, 1, 2, 3, 4\nEND\n", 3, "CONTROL's class"},
        {"unknown bare class", dialog + "  CONTROL \"\", 1, MyClass, 0, 1, 2, 3, 4\nEND\n", 3, "CONTROL's class"},
        {"parentheses too deep", "D DIALOG 0, 0,\n" + std::string(100000, '(') + "1, 1 BEGIN END\n", 2,
         "nested more than 200 levels deep"},
        {"signs too deep", "D DIALOG 0, 0, 1,\n" + std::string(100000, '-') + "1 BEGIN END\n", 2,
         "nested more than 200 levels deep"},
    };
    for (const Fault& f : faults) {
        try {
            Compile(f.script);
            // Reached when Compile returns normally. It does not end the test, so the remaining
            // rows still run and are reported together.
            ADD_FAILURE() << f.what << ": accepted";
        } catch (const rc::ScriptError& e) {
            EXPECT_EQ(e.where().file, Path("test.rc")) << f.what;
            EXPECT_EQ(e.where().line, f.line) << f.what << ": " << e.Describe();
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << f.what << ": " << e.Describe();
        }
    }
}

TEST_F(RcCompiler, LinesAreCountedThroughIncludesMacrosAndComments) {
    // Headers, a multi-line comment and a multi-line macro must not shift the line of a fault.
    Write("dlg.inc", "/* controls\n   of the dialog */\n  LTEXT \"a\", 1, 2, 3, 4, 5\n  LTEXT \"b\", WHAT, 2, 3, 4, 5\n");
    // Includes, a comment and a continued macro each make the preprocessed text differ in length
    // from the script. The numbers on the right are the lines in test.rc that faults must refer
    // to, so keep them correct when adding a line.
    const std::string script =
        "#include <windows.h>\n"               // 1
        "#include \"MYCONST.h\"\n"             // 2
        "/* a comment\n"                       // 3
        "   over two lines */\n"               // 4
        "#define SIZE(w, h) w, \\\n"           // 5
        "                   h\n"               // 6
        "D DIALOG 0, 0, SIZE(10, 10)\n"        // 7
        "BEGIN\n"                              // 8
        "  LTEXT \"x\", IDD_OK, 0, 0, 1, 1\n"  // 9
        "#include \"dlg.inc\"\n"               // 10
        "  LTEXT \"y\", OOPS, 0, 0, 1, 1\n"    // 11
        "END\n";
    try {
        Compile(script);
        // Leaves the test at once, so the second half runs only after the first compile was
        // refused.
        FAIL() << "accepted";
    } catch (const rc::ScriptError& e) {
        EXPECT_EQ(e.where().file, Path("dlg.inc"));
        EXPECT_EQ(e.where().line, 4);
        EXPECT_NE(std::string(e.what()).find("'WHAT'"), std::string::npos) << e.Describe();
    }
    Write("dlg.inc", "  LTEXT \"a\", 1, 2, 3, 4, 5\n");
    try {
        Compile(script);
        FAIL() << "accepted";
    } catch (const rc::ScriptError& e) {
        EXPECT_EQ(e.where().file, Path("test.rc"));
        EXPECT_EQ(e.where().line, 11);
        // Compared in full, as this is the layout the command-line tool prints: file, line,
        // "error:" and the message.
        EXPECT_EQ(e.Describe(), Path("test.rc") + ":11: error: unknown name 'OOPS' in the LTEXT's id "
                                                 "(is the header that defines it included?)");
    }
}

TEST_F(RcCompiler, APreprocessorFailureStopsTheCompile) {
    try {
        // The icon statement is valid by itself, so the refusal can only come from the include
        // that failed. The fault is placed in the script, with no particular line expected.
        Compile("#include \"missing.h\"\nX ICON a.ico\n");
        FAIL() << "accepted";
    } catch (const rc::ScriptError& e) {
        EXPECT_EQ(e.where().file, Path("test.rc"));
        EXPECT_NE(std::string(e.what()).find("preprocessor failed"), std::string::npos);
    }
}

}  // namespace
