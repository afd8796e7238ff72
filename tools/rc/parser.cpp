// Resource compiler: parsing resource statements.
//   name ICON [options] file
//   name DIALOG [options] x, y, cx, cy  [STYLE s] [CAPTION "text"] [FONT points, "face"]
//   BEGIN (or {) control statements END (or })
// Each control statement has the standard default style of its kind, to which the style written
// after it adds (NOT takes bits away); every control is a visible child window.
#include "parser.h"

#include <cctype>

#include "token_stream.h"

namespace rc {

namespace {

// Turns the token list into a Script by recursive descent. ParseScript hands the tokens to a
// Parser, whose Run calls Statement until the stream is at its end; Statement goes on to FileName
// for an icon or to Dialog for a dialog, and Dialog calls ControlStatement once per control. They
// all read from the one TokenStream, so each method starts where the last one stopped and must
// consume exactly its own tokens. The kControls table decides which operands a control has and its
// default style. A fault leaves as an exception, so a partly filled Script is not returned.
constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000;
constexpr uint32_t kWsCaption = 0x00C00000, kWsBorder = 0x00800000, kWsSysMenu = 0x00080000;
constexpr uint32_t kWsGroup = 0x00020000, kWsTabStop = 0x00010000, kDsSetFont = 0x40;

// The signed 16-bit range. Positions may use all of it, sizes only 0 to kCoordMax; a value such as
// 40000 is reported as a fault, not wrapped.
constexpr int32_t kCoordMin = -32768, kCoordMax = 32767;

// How a control statement is written and what it makes.
struct ControlKind {
    // Must be in upper case: IsKeyword raises only the script's letters, not these.
    const char* keyword;
    // Empty for CONTROL, whose class is read from the statement itself.
    const char* window_class;
    // Selects what ControlStatement reads before the coordinates: text and id, id alone, icon name
    // and id, or text, id, class and style.
    enum Form { TextAndId, IdOnly, Icon, Control } form;
    uint32_t default_style;
    uint32_t type_mask;  // the low bits that say which kind of control of its class it is
};

// CombineStyle adds the child and visible bits, so they are not repeated here. A default's type
// number must lie within its type_mask, as AUTORADIOBUTTON's 0x09 does within 0x0F. CONTROL has a
// zero mask because it has no default type to replace.
constexpr ControlKind kControls[] = {
    {"PUSHBUTTON", "BUTTON", ControlKind::TextAndId, 0x00 | kWsTabStop, 0x0F},
    {"DEFPUSHBUTTON", "BUTTON", ControlKind::TextAndId, 0x01 | kWsTabStop, 0x0F},
    {"CHECKBOX", "BUTTON", ControlKind::TextAndId, 0x02 | kWsTabStop, 0x0F},
    {"AUTOCHECKBOX", "BUTTON", ControlKind::TextAndId, 0x03 | kWsTabStop, 0x0F},
    {"RADIOBUTTON", "BUTTON", ControlKind::TextAndId, 0x04 | kWsTabStop, 0x0F},
    {"AUTORADIOBUTTON", "BUTTON", ControlKind::TextAndId, 0x09 | kWsTabStop, 0x0F},
    {"GROUPBOX", "BUTTON", ControlKind::TextAndId, 0x07, 0x0F},
    {"LTEXT", "STATIC", ControlKind::TextAndId, 0x00 | kWsGroup, 0x1F},
    {"CTEXT", "STATIC", ControlKind::TextAndId, 0x01 | kWsGroup, 0x1F},
    {"RTEXT", "STATIC", ControlKind::TextAndId, 0x02 | kWsGroup, 0x1F},
    {"EDITTEXT", "EDIT", ControlKind::IdOnly, 0x00 | kWsBorder | kWsTabStop, 0x03},
    {"COMBOBOX", "COMBOBOX", ControlKind::IdOnly, 0x01 | kWsTabStop, 0x03},
    {"ICON", "STATIC", ControlKind::Icon, 0x03, 0x1F},
    {"CONTROL", "", ControlKind::Control, 0, 0},
};

// Control classes a CONTROL statement may name without quotes.
constexpr const char* kClassKeywords[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Resource types and statements a script may hold that are not compiled here.
constexpr const char* kOtherResourceTypes[] = {
    "DIALOGEX", "MENU", "MENUEX", "BITMAP", "CURSOR", "FONT", "ACCELERATORS", "RCDATA",
    "STRINGTABLE", "VERSIONINFO", "MESSAGETABLE", "HTML", "MANIFEST", "TOOLBAR", "DLGINIT"};
// These words open a statement without a resource name before them, so Statement tests for them
// first. A resource can still bear such a name if it is written in quotes, since a quoted string
// never matches a keyword.
constexpr const char* kOtherTopLevel[] = {"STRINGTABLE", "LANGUAGE", "VERSION", "CHARACTERISTICS", "RCINCLUDE"};
constexpr const char* kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                          "PURE", "IMPURE", "SHARED", "NONSHARED"};

// Used for messages, so that a keyword is shown in capitals however the script wrote it.
std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// N is deduced from the array, so a word can be added to a list without changing a count.
template <size_t N>
bool OneOf(const Token& t, const char* const (&words)[N]) {
    for (const char* w : words)
        if (TokenStream::IsKeyword(t, w)) return true;
    return false;
}

// The style a control ends up with: its kind's default, with a control type written in the style
// taking the place of the default type, the other written bits added and NOT's bits taken away.
uint32_t CombineStyle(const ControlKind& kind, const StyleValue& written) {
    uint32_t style = kWsChild | kWsVisible | kind.default_style;
    // The types are numbers, not separate flags, so the default must go before another is added.
    // AUTOCHECKBOX (0x03) with 0x04 written would otherwise become 0x07, a group box; here it
    // becomes 0x04. Written type bits of zero leave the default type in place.
    if ((written.set & kind.type_mask) != 0) style &= ~kind.type_mask;
    style |= written.set;
    // Taken away last, so NOT wins over both the defaults and bits set in the same expression: NOT
    // 0x10000000 gives a control that is not visible.
    return style & ~written.cleared;
}

// Good for a single Run, which uses up the tokens.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : in_(std::move(tokens)) {}

    Script Run() {
        Script script;
        while (!in_.AtEnd()) Statement(script);
        return script;
    }

private:
    void Statement(Script& script) {
        const Token name = in_.Next();
        if (OneOf(name, kOtherTopLevel))
            in_.Fail(name, Upper(name.text) + " statements are not supported (ICON and DIALOG resources are)");
        std::string resource_name;
        switch (name.kind) {
            case Token::Kind::Name: resource_name = name.text; break;
            case Token::Kind::String: resource_name = name.text; break;
            // Cut to 16 bits, so 65537 becomes "#1". IconName builds the same form, which lets an
            // ICON control's number match the resource's name.
            case Token::Kind::Number: resource_name = std::string("#").append(std::to_string(name.number & 0xFFFF)); break;
            default: in_.Fail(name, "expected a resource name, found " + DescribeToken(name));
        }
        // Only a string written as "" can get here empty.
        if (resource_name.empty()) in_.Fail(name, "a resource name cannot be empty");

        const Token type = in_.Next();
        if (TokenStream::IsKeyword(type, "ICON")) {
            SkipMemoryOptions();
            // The location kept is that of the resource's name, not of the file name.
            script.icons.push_back({resource_name, FileName(), name.where});
        } else if (TokenStream::IsKeyword(type, "DIALOG")) {
            SkipMemoryOptions();
            // Dialog needs the name only for its messages.
            script.dialogs.push_back({resource_name, Dialog(resource_name), name.where});
        } else if (OneOf(type, kOtherResourceTypes)) {
            in_.Fail(type, Upper(type.text) + " resources are not supported (ICON and DIALOG are)");
        } else if (type.kind == Token::Kind::End) {
            // Reported at the name, because the End token is located after the last line and would
            // not lead to the statement.
            in_.Fail(name, "the resource " + DescribeToken(name) + " has no type");
        } else {
            in_.Fail(type, "expected a resource type (ICON or DIALOG) after " + DescribeToken(name) + ", found " +
                               DescribeToken(type));
        }
    }

    // The options are accepted and dropped, several in a row if need be; nothing of them reaches
    // the Script.
    void SkipMemoryOptions() {
        // An option word is followed by a space; "FIXED.ico" is a file name.
        while (OneOf(in_.Peek(), kMemoryOptions) && in_.Peek(1).space_before) in_.Next();
    }

    // A file name in quotes, or written bare (letters, digits and . / \ - : up to a space).
    std::string FileName() {
        const Token first = in_.Peek();
        std::string file;
        if (first.kind == Token::Kind::String) {
            in_.Next();
            // The raw characters are used because escapes would spoil a path: in "res\new.ico" the
            // \n would turn into a line break.
            file = first.raw;
            // Halves doubled backslashes. The search resumes just after the one that was kept, so
            // four in a row become two, not one.
            for (size_t at = file.find("\\\\"); at != std::string::npos; at = file.find("\\\\", at + 1))
                file.erase(at, 1);
        } else if (first.kind == Token::Kind::Name || first.kind == Token::Kind::Number ||
                   (first.kind == Token::Kind::Punct && std::string("./\\").find(first.text) != std::string::npos)) {
            // A bare name may arrive as several tokens, so they are joined until one has
            // whitespace before it. A comma, a string or the end of the script also stops it.
            file = in_.Next().text;
            while (!in_.Peek().space_before && in_.Peek().kind != Token::Kind::End &&
                   in_.Peek().kind != Token::Kind::String && !in_.PeekPunct(','))
                file += in_.Next().text;
        } else {
            in_.Fail(first, "expected the icon's file name, found " + DescribeToken(first));
        }
        // Comes after the halving above; in the other order "a\\b" would end up with two slashes.
        for (char& c : file)
            if (c == '\\') c = '/';
        if (file.empty()) in_.Fail(first, "the icon's file name is empty");
        return file;
    }

    // Starts after the DIALOG word and its options and consumes the closing END or brace. STYLE,
    // CAPTION and FONT may come in any order, and a repeated one replaces the earlier values.
    platform::DialogTemplate Dialog(const std::string& name) {
        platform::DialogTemplate d;
        d.x = in_.ExpectInt("the dialog's x", kCoordMin, kCoordMax);
        in_.ExpectComma("the dialog's y");
        d.y = in_.ExpectInt("the dialog's y", kCoordMin, kCoordMax);
        in_.ExpectComma("the dialog's width");
        d.cx = in_.ExpectInt("the dialog's width", 0, kCoordMax);
        in_.ExpectComma("the dialog's height");
        d.cy = in_.ExpectInt("the dialog's height", 0, kCoordMax);

        // Holds only when there is no STYLE statement: STYLE replaces this default whole, whereas
        // a control's written style adds to its default.
        StyleValue style{kWsPopup | kWsBorder | kWsSysMenu, 0};
        bool has_caption = false, has_font = false;
        for (;;) {
            const Token t = in_.Peek();
            // BEGIN is only looked at here; it is consumed after the loop, where its location is
            // kept.
            if (TokenStream::IsKeyword(t, "BEGIN") || in_.PeekPunct('{')) break;
            in_.Next();
            if (TokenStream::IsKeyword(t, "STYLE")) {
                style = in_.ExpectStyle("the dialog's style");
            } else if (TokenStream::IsKeyword(t, "CAPTION")) {
                d.caption = in_.ExpectString("the dialog's caption");
                has_caption = true;
            } else if (TokenStream::IsKeyword(t, "FONT")) {
                d.font_points = in_.ExpectInt("the font's point size", 1, kCoordMax);
                in_.ExpectComma("the font's name");
                d.font_name = in_.ExpectString("the font's name");
                has_font = true;
            } else if (TokenStream::IsKeyword(t, "MENU") || TokenStream::IsKeyword(t, "CLASS") ||
                       TokenStream::IsKeyword(t, "EXSTYLE") || OneOf(t, kOtherTopLevel)) {
                in_.Fail(t, Upper(t.text) + " in a dialog is not supported (STYLE, CAPTION and FONT are)");
            } else if (t.kind == Token::Kind::End) {
                in_.Fail(t, "the dialog '" + name + "' has no BEGIN and no controls");
            } else {
                in_.Fail(t, "expected STYLE, CAPTION, FONT or BEGIN in the dialog '" + name + "', found " +
                                DescribeToken(t));
            }
        }
        // The caption and font bits are added after NOT has been applied, so NOT cannot remove
        // them. With a CAPTION, STYLE 0x80000000 | NOT 0x00C00000 still gives 0x80C00000.
        d.style = style.set & ~style.cleared;
        if (has_caption) d.style |= kWsCaption;
        if (has_font) d.style |= kDsSetFont;

        const Token begin = in_.Next();
        for (;;) {
            const Token t = in_.Peek();
            if (TokenStream::IsKeyword(t, "END") || in_.PeekPunct('}')) {
                in_.Next();
                break;
            }
            // Tested before ControlStatement, which would also fail at the end of the script but
            // could not say which BEGIN is left open.
            if (t.kind == Token::Kind::End)
                in_.Fail(t, "the dialog '" + name + "' has no END (its BEGIN is at line " +
                                std::to_string(begin.where.line) + ")");
            d.items.push_back(ControlStatement());
        }
        return d;
    }

    // Reads the operands in the order the kind's form requires. LTEXT "Name", 5, 10, 20, 40, 8 has
    // id 5, position 10, 20, size 40 by 8 and, with no style written, style 0x50020000.
    platform::DialogItem ControlStatement() {
        const Token keyword = in_.Next();
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControls)
            if (TokenStream::IsKeyword(keyword, k.keyword)) kind = &k;
        if (kind == nullptr) {
            // Known control words get a message of their own; Fail throws, so the general message
            // below is only for other tokens.
            if (TokenStream::IsKeyword(keyword, "LISTBOX") || TokenStream::IsKeyword(keyword, "SCROLLBAR") ||
                TokenStream::IsKeyword(keyword, "STATE3") || TokenStream::IsKeyword(keyword, "AUTO3STATE"))
                in_.Fail(keyword, Upper(keyword.text) + " controls are not supported");
            in_.Fail(keyword, "expected a control statement or END, found " + DescribeToken(keyword));
        }
        const std::string what = "the " + std::string(kind->keyword) + "'s ";
        platform::DialogItem item;
        item.window_class = kind->window_class;
        if (kind->form == ControlKind::TextAndId || kind->form == ControlKind::Control) {
            item.text = in_.ExpectString(what + "text");
            in_.ExpectComma(what + "id");
        } else if (kind->form == ControlKind::Icon) {
            item.text = IconName();
            in_.ExpectComma(what + "id");
        }
        // The range takes in both the signed and the unsigned reading of 16 bits: -1 and 65535 are
        // stored as the same id.
        item.id = static_cast<int16_t>(in_.ExpectInt(what + "id", -32768, 65535));

        StyleValue written;
        if (kind->form == ControlKind::Control) {
            in_.ExpectComma(what + "class");
            item.window_class = ClassName();
            in_.ExpectComma(what + "style");
            written = in_.ExpectStyle(what + "style");
        }
        in_.ExpectComma(what + "x");
        item.x = in_.ExpectInt(what + "x", kCoordMin, kCoordMax);
        in_.ExpectComma(what + "y");
        item.y = in_.ExpectInt(what + "y", kCoordMin, kCoordMax);
        // An ICON may stop after its y. The comma decides, since the next control starts with a
        // keyword; without it the size keeps the DialogItem's initial values. A style can only
        // follow a size.
        bool size_optional = kind->form == ControlKind::Icon;
        if (!size_optional || in_.PeekPunct(',')) {
            in_.ExpectComma(what + "width");
            item.cx = in_.ExpectInt(what + "width", 0, kCoordMax);
            in_.ExpectComma(what + "height");
            item.cy = in_.ExpectInt(what + "height", 0, kCoordMax);
            // CONTROL has already given its style before the coordinates, so a further comma is
            // left unread and is refused as the start of the next statement.
            if (kind->form != ControlKind::Control && in_.PeekPunct(',')) {
                in_.Next();
                written = in_.ExpectStyle(what + "style");
            }
        }
        item.style = CombineStyle(*kind, written);
        return item;
    }

    // An ICON control's picture: a resource name in quotes or bare, or a number.
    std::string IconName() {
        const Token t = in_.Next();
        if (t.kind == Token::Kind::String || t.kind == Token::Kind::Name) return t.text;
        if (t.kind == Token::Kind::Number) return "#" + std::to_string(t.number & 0xFFFF);
        in_.Fail(t, "expected the ICON control's icon name, found " + DescribeToken(t));
    }

    std::string ClassName() {
        const Token t = in_.Next();
        // A quoted class is taken as written, in its own case, while a bare word yields the
        // table's spelling: button becomes BUTTON.
        if (t.kind == Token::Kind::String && !t.text.empty()) return t.text;
        // LISTBOX and SCROLLBAR are accepted here as classes, although ControlStatement refuses
        // them as statements.
        for (const char* c : kClassKeywords)
            if (TokenStream::IsKeyword(t, c)) return c;
        in_.Fail(t, "expected the CONTROL's class (BUTTON, EDIT, STATIC, COMBOBOX, ... or a name in quotes), found " +
                        DescribeToken(t));
    }

    TokenStream in_;
};

}  // namespace

Script ParseScript(std::vector<Token> tokens) { return Parser(std::move(tokens)).Run(); }

}  // namespace rc
