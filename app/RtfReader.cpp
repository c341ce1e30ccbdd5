// The RTF reader: one pass over the bytes with a stack of group states. Text
// is gathered in runs of equal formatting and inserted into the document run
// by run, inside one edit block, so that a laid-out document is laid out
// once; a paragraph takes the paragraph properties in force at its \par.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "app/Rtf.h"
#include "foundation/CodePage1252.h"

namespace kestrane {

namespace {

// Groups nested deeper than this are skipped with all they hold; the
// rich-edit control itself writes no more than a few levels.
constexpr std::size_t MaxGroupDepth = 256;
constexpr int DefaultHalfPoints = 24;  // 12 points, RTF's default size
constexpr int MinHalfPoints = 2;       // 1 point, the smallest size of the rich-edit control
constexpr int MaxHalfPoints = 3276;    // 1638 points, its largest
constexpr int MaxUnicodeSkip = 16;
// A longer word is cut for the lookup, though all its letters are consumed. The words in the table
// are shorter, so a cut one matches none of them.
constexpr std::size_t MaxWordLength = 32;

// Where the characters of a group go. Nested groups inherit it, and it ends with the group that
// set it.
enum class TDestination : std::uint8_t { Text, Skip, FontTable, ColorTable, ListDefinition };

// Two characters belong to the same run when these states compare equal, so a new kind of
// formatting must become a member here to split runs.
struct TCharState {
    int Font = -1;  // -1: the default font of \deff
    int HalfPoints = DefaultHalfPoints;
    int Color = 0;  // 0: the automatic colour
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool operator==(const TCharState&) const = default;
};

// Read when a paragraph ends, so a change in the middle of a paragraph holds for all of it.
struct TParaState {
    Qt::Alignment Alignment = Qt::AlignLeft;
    QTextListFormat::Style List = QTextListFormat::ListStyleUndefined;  // undefined: no bullet
    int ListId = 0;                                                     // the {\*\pn ...} group that started the list
};

// All that a '{' saves and the matching '}' restores. A new group starts as a copy of the one
// around it.
struct TGroup {
    TCharState Char;
    TParaState Para;
    TDestination Destination = TDestination::Text;
    int UnicodeSkip = 1;                                                     // \ucN: fallback characters after each \uN
    QTextListFormat::Style ListStyle = QTextListFormat::ListStyleUndefined;  // defined in a \pn group
    bool Starred = false;  // after \*: a destination that is not known is skipped
};

// What a control word does. Several words may share one value: \sect and \page end a paragraph
// just as \par does.
enum class TWord {
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Par,
    Line,
    Tab,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Font,
    Color,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Justify,
    Red,
    Green,
    Blue,
    FontTable,
    ColorTable,
    ListText,
    ListDefinition,
    SkippedDestination,
    ListBullet,
    ListDecimal,
    ListLowerLetter,
    ListUpperLetter,
    ListLowerRoman,
    ListUpperRoman,
    Symbol,
};

struct TWordEntry {
    TWord Word;
    char16_t Symbol = 0;  // the character of TWord::Symbol
};

const std::map<std::string_view, TWordEntry>& Words() {
    // Built at the first call and kept. The keys are views of string literals, which live as long
    // as the program. The lookup distinguishes upper and lower case.
    static const std::map<std::string_view, TWordEntry> words = {
        {"deff", {TWord::DefaultFont}},
        {"uc", {TWord::UnicodeSkip}},
        {"u", {TWord::Unicode}},
        {"par", {TWord::Par}},
        {"sect", {TWord::Par}},
        {"page", {TWord::Par}},
        {"line", {TWord::Line}},
        {"tab", {TWord::Tab}},
        {"pard", {TWord::Pard}},
        {"plain", {TWord::Plain}},
        {"b", {TWord::Bold}},
        {"i", {TWord::Italic}},
        {"ul", {TWord::Underline}},
        {"uld", {TWord::Underline}},
        {"uldb", {TWord::Underline}},
        {"uldash", {TWord::Underline}},
        {"ulth", {TWord::Underline}},
        {"ulw", {TWord::Underline}},
        {"ulwave", {TWord::Underline}},
        {"ulnone", {TWord::UnderlineNone}},
        {"strike", {TWord::Strike}},
        {"fs", {TWord::FontSize}},
        {"f", {TWord::Font}},
        {"cf", {TWord::Color}},
        {"ql", {TWord::AlignLeft}},
        {"qc", {TWord::AlignCenter}},
        {"qr", {TWord::AlignRight}},
        {"qj", {TWord::Justify}},
        {"red", {TWord::Red}},
        {"green", {TWord::Green}},
        {"blue", {TWord::Blue}},
        {"fonttbl", {TWord::FontTable}},
        {"colortbl", {TWord::ColorTable}},
        {"pntext", {TWord::ListText}},
        {"pn", {TWord::ListDefinition}},
        {"pnlvlblt", {TWord::ListBullet}},
        {"pndec", {TWord::ListDecimal}},
        {"pnlcltr", {TWord::ListLowerLetter}},
        {"pnucltr", {TWord::ListUpperLetter}},
        {"pnlcrm", {TWord::ListLowerRoman}},
        {"pnucrm", {TWord::ListUpperRoman}},
        {"emdash", {TWord::Symbol, u'\u2014'}},
        {"endash", {TWord::Symbol, u'\u2013'}},
        {"bullet", {TWord::Symbol, u'\u2022'}},
        {"lquote", {TWord::Symbol, u'\u2018'}},
        {"rquote", {TWord::Symbol, u'\u2019'}},
        {"ldblquote", {TWord::Symbol, u'\u201C'}},
        {"rdblquote", {TWord::Symbol, u'\u201D'}},
        {"emspace", {TWord::Symbol, u'\u2003'}},
        {"enspace", {TWord::Symbol, u'\u2002'}},
        {"qmspace", {TWord::Symbol, u'\u2005'}},
        // Destinations whose content is no text of the document, also when a
        // writer leaves out the \* in front of them.
        {"info", {TWord::SkippedDestination}},
        {"stylesheet", {TWord::SkippedDestination}},
        {"pict", {TWord::SkippedDestination}},
        {"nonshppict", {TWord::SkippedDestination}},
        {"object", {TWord::SkippedDestination}},
        {"header", {TWord::SkippedDestination}},
        {"headerl", {TWord::SkippedDestination}},
        {"headerr", {TWord::SkippedDestination}},
        {"headerf", {TWord::SkippedDestination}},
        {"footer", {TWord::SkippedDestination}},
        {"footerl", {TWord::SkippedDestination}},
        {"footerr", {TWord::SkippedDestination}},
        {"footerf", {TWord::SkippedDestination}},
        {"footnote", {TWord::SkippedDestination}},
        {"filetbl", {TWord::SkippedDestination}},
        {"revtbl", {TWord::SkippedDestination}},
        {"listtable", {TWord::SkippedDestination}},
        {"listoverridetable", {TWord::SkippedDestination}},
        {"rsidtbl", {TWord::SkippedDestination}},
        {"generator", {TWord::SkippedDestination}},
        {"fldinst", {TWord::SkippedDestination}},
        {"pntxta", {TWord::SkippedDestination}},
        {"pntxtb", {TWord::SkippedDestination}},
        {"xe", {TWord::SkippedDestination}},
        {"tc", {TWord::SkippedDestination}},
    };
    return words;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value 0 to 15, or -1 for a character that is no hex digit, which is how Control finds the
// end of a \'hh.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters that the document must not take as text: controls other than
// the tab (a paragraph or frame break inside QTextDocument), the paragraph
// separator, the document's own frame markers and non-characters.
bool IsStorableCharacter(char16_t c) {
    if (c == u'\t') return true;
    // U+2028 is let through on purpose: \line sends it as the line break inside a paragraph.
    if (c < 0x20 || c == 0x7F || c == 0x2029 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF) return false;
    return c < 0xFDD0 || c > 0xFDEF;
}

// Reads one input into one document. Characters collect in run_ until their formatting changes or
// the paragraph ends; FlushRun then inserts them at the cursor, and FinishBlock gives the
// paragraph its properties. An object is good for a single Run, since its state is not reset.
class TRtfReader {
public:
    TRtfReader(std::string_view bytes, QTextDocument& document) : in_(bytes), cursor_(&document) {
        groups_.reserve(16);
    }

    void Run() {
        while (pos_ < in_.size() && !done_) {
            const char c = in_[pos_++];
            switch (c) {
                case '{': OpenGroup(); break;
                case '}': CloseGroup(); break;
                case '\\': Control(); break;
                case '\r':
                case '\n': break;  // line breaks of the file are no text
                default:
                    if (ignoredDepth_ == 0) Character(Cp1252ToCodePoint(static_cast<unsigned char>(c)));
                    break;
            }
        }
        // Reached when the input ends before its outermost group is closed: the text read so far
        // is kept and finished with the state of the innermost open group.
        if (!done_ && !groups_.empty()) Finish(groups_.back());
    }

private:
    // Needs an open group. ReadRtf admits only input that begins with '{', and closing the
    // outermost group ends the loop, so one is open whenever text or a word is handled.
    TGroup& Group() { return groups_.back(); }

    void OpenGroup() {
        skip_ = 0;
        if (ignoredDepth_ > 0 || groups_.size() >= MaxGroupDepth) {
            // Groups that are too deep are counted, not stored, so that their closing braces can
            // be matched while the memory stays bounded.
            ++ignoredDepth_;
            return;
        }
        TGroup group = groups_.empty() ? TGroup{} : groups_.back();
        // The \* mark belongs to the group it stands in; copied along, it would make inner groups
        // skip their content.
        group.Starred = false;
        groups_.push_back(group);
    }

    void CloseGroup() {
        skip_ = 0;
        // Ignored groups are the innermost ones, so closing braces count against them before the
        // stack is popped.
        if (ignoredDepth_ > 0) {
            --ignoredDepth_;
            return;
        }
        if (groups_.empty()) return;
        // A copy, because the group is still needed after pop_back has destroyed the original.
        const TGroup closed = groups_.back();
        // Stores a font name that ends with its group instead of a semicolon.
        if (closed.Destination == TDestination::FontTable) CommitFontEntry();
        if (groups_.size() == 1) {
            // The document's own group: what follows it is no part of it.
            Finish(closed);
            groups_.clear();
            done_ = true;
            return;
        }
        groups_.pop_back();
        TGroup& parent = Group();
        // The style would be lost with the group, so it is handed up. A group nested in a \pn
        // group passes it to that group, and the outermost one gives it to the paragraph state
        // around it. A \pntxtb group has the destination Skip and hands up nothing.
        if (closed.Destination == TDestination::ListDefinition &&
            closed.ListStyle != QTextListFormat::ListStyleUndefined) {
            if (parent.Destination == TDestination::ListDefinition) {
                parent.ListStyle = closed.ListStyle;
            } else {
                parent.Para.List = closed.ListStyle;
                // Each definition gets a new number, so two lists of the same style that follow
                // each other stay two lists, each with its own numbering.
                parent.Para.ListId = ++listCount_;
            }
        }
    }

    // After a backslash: a control word with its parameter, \'hh, or a control symbol.
    void Control() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            if (c == '\'') {
                int value = 0;
                int digits = 0;
                // Takes up to two hex digits: \'e9 gives 14 * 16 + 9 = 233. With one digit that
                // digit is the value, and with none no character is made.
                while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                    value = value * 16 + HexValue(in_[pos_++]);
                    ++digits;
                }
                if (digits > 0 && ignoredDepth_ == 0) Character(Cp1252ToCodePoint(static_cast<unsigned char>(value)));
            } else if (ignoredDepth_ == 0) {
                ControlSymbol(c);
            }
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        const std::string_view word = in_.substr(start, std::min(pos_ - start, MaxWordLength));
        bool negative = false;
        // The minus belongs to the word only when a digit follows; in \b-x it stays in the input
        // and is read as text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        bool hasParameter = false;
        long long value = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParameter = true;
            // Digits beyond this limit are consumed but no longer counted, so the value stays
            // under 10 to the 11th and cannot overflow. The clamp below then brings it into the
            // range of int: 99999999999 becomes 2147483647.
            if (value < 10'000'000'000LL) value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        // One space at most is taken; a second one is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        if (negative) value = -value;
        const int parameter = static_cast<int>(
            std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        // Handled before the depth check, because binary data inside an ignored group may contain
        // braces that would upset the count of groups. A length beyond the end of the input stops
        // at the end.
        if (word == "bin") {
            // Binary data of the given length, taken over unread.
            const std::size_t length = parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            pos_ += std::min(length, in_.size() - pos_);
            return;
        }
        if (ignoredDepth_ == 0) ControlWord(word, hasParameter, parameter);
    }

    // True when the character, word or symbol at hand is the fallback of a
    // \uN and is to be skipped.
    bool SkipFallback() {
        if (skip_ == 0) return false;
        --skip_;
        return true;
    }

    void ControlSymbol(char c) {
        if (c == '*') {
            // The mark alone changes nothing yet; the next word or character decides whether the
            // group is skipped.
            if (!SkipFallback()) Group().Starred = true;
            return;
        }
        switch (c) {
            case '\\':
            case '{':
            // Character does its own check for a fallback, so the cases that call it must not call
            // SkipFallback too, or one symbol would be counted twice.
            case '}': Character(static_cast<unsigned char>(c)); break;
            case '~': Character(0x00A0); break;
            case '-': Character(0x00AD); break;
            case '_': Character(0x2011); break;
            case '\r':
            case '\n':
                // A backslash before a line break means the same as \par.
                if (!SkipFallback() && Group().Destination == TDestination::Text) EndParagraph();
                break;
            default: SkipFallback(); break;
        }
    }

    void ControlWord(std::string_view word, bool hasParameter, int parameter) {
        // A whole control word counts as one fallback item and has no effect then. Past this line
        // skip_ is 0, so the Character calls below do reach the text.
        if (SkipFallback()) return;
        TGroup& group = Group();
        const auto& words = Words();
        const auto found = words.find(word);
        if (group.Starred) {
            group.Starred = false;
            // After \* the one destination taken is \pn. Any other word, known or not, turns the
            // group into a skipped one, as in {\*\generator ...}.
            if (found == words.end() || found->second.Word != TWord::ListDefinition) {
                group.Destination = TDestination::Skip;
                return;
            }
        }
        if (found == words.end()) return;
        // A toggle is on without a parameter or with one other than 0: \b and \b1 set bold, \b0
        // ends it.
        const bool on = !hasParameter || parameter != 0;
        TCharState& ch = group.Char;
        switch (found->second.Word) {
            case TWord::DefaultFont: defaultFont_ = parameter; break;
            case TWord::UnicodeSkip: group.UnicodeSkip = std::clamp(parameter, 0, MaxUnicodeSkip); break;
            case TWord::Unicode: {
                const int unit = parameter < 0 ? parameter + 65536 : parameter;
                if (unit > 0 && unit <= 0xFFFF) Character(static_cast<char32_t>(unit));
                skip_ = group.UnicodeSkip;
                break;
            }
            case TWord::Par:
                if (group.Destination == TDestination::Text) EndParagraph();
                break;
            case TWord::Line: Character(0x2028); break;
            case TWord::Tab: Character('\t'); break;
            // Resets the alignment and also takes the paragraph out of its list.
            case TWord::Pard: group.Para = {}; break;
            // Back to the default font at 12 points, in the automatic colour and without styles.
            case TWord::Plain: ch = {}; break;
            case TWord::Bold: ch.Bold = on; break;
            case TWord::Italic: ch.Italic = on; break;
            case TWord::Underline: ch.Underline = on; break;
            case TWord::UnderlineNone: ch.Underline = false; break;
            case TWord::Strike: ch.Strike = on; break;
            case TWord::FontSize:
                // The parameter is in half points: \fs20 is 10 points and \fs1 is raised to 1
                // point. Without a parameter, or with 0 or less, the default size applies.
                ch.HalfPoints = hasParameter && parameter > 0 ? std::clamp(parameter, MinHalfPoints, MaxHalfPoints)
                                                              : DefaultHalfPoints;
                break;
            case TWord::Font:
                // Inside the font table \f gives the number of the entry that follows; elsewhere
                // it selects a font. The entry before is stored first, in case no semicolon ended
                // it.
                if (group.Destination == TDestination::FontTable) {
                    CommitFontEntry();
                    entryFont_ = parameter;
                } else {
                    ch.Font = parameter;
                }
                break;
            // A negative index counts as 0, the automatic colour, which lets CharFormat use it as
            // an unsigned index.
            case TWord::Color: ch.Color = std::max(parameter, 0); break;
            case TWord::AlignLeft: group.Para.Alignment = Qt::AlignLeft; break;
            case TWord::AlignCenter: group.Para.Alignment = Qt::AlignHCenter; break;
            case TWord::AlignRight: group.Para.Alignment = Qt::AlignRight; break;
            case TWord::Justify: group.Para.Alignment = Qt::AlignJustify; break;
            case TWord::Red: SetColorComponent(red_, parameter); break;
            case TWord::Green: SetColorComponent(green_, parameter); break;
            case TWord::Blue: SetColorComponent(blue_, parameter); break;
            case TWord::FontTable: group.Destination = TDestination::FontTable; break;
            case TWord::ColorTable: group.Destination = TDestination::ColorTable; break;
            case TWord::ListText: group.Destination = TDestination::Skip; break;  // the bullet as text
            case TWord::ListDefinition: group.Destination = TDestination::ListDefinition; break;
            case TWord::SkippedDestination: group.Destination = TDestination::Skip; break;
            case TWord::ListBullet: group.ListStyle = QTextListFormat::ListDisc; break;
            case TWord::ListDecimal: group.ListStyle = QTextListFormat::ListDecimal; break;
            case TWord::ListLowerLetter: group.ListStyle = QTextListFormat::ListLowerAlpha; break;
            case TWord::ListUpperLetter: group.ListStyle = QTextListFormat::ListUpperAlpha; break;
            case TWord::ListLowerRoman: group.ListStyle = QTextListFormat::ListLowerRoman; break;
            case TWord::ListUpperRoman: group.ListStyle = QTextListFormat::ListUpperRoman; break;
            case TWord::Symbol: Character(found->second.Symbol); break;
        }
    }

    void SetColorComponent(int& component, int value) {
        component = std::clamp(value, 0, 255);
        // Tells black given as \red0\green0\blue0 from an entry without components, as the three
        // values are 0 in both cases.
        colorGiven_ = true;
    }

    // A text character in the current destination.
    void Character(char32_t c) {
        if (SkipFallback()) return;
        TGroup& group = Group();
        // Text directly after \* names no destination that could be known, so the group is
        // skipped.
        if (group.Starred) {
            group.Starred = false;
            group.Destination = TDestination::Skip;
            return;
        }
        switch (group.Destination) {
            case TDestination::Text: AppendText(static_cast<char16_t>(c)); break;
            case TDestination::FontTable:
                if (c == ';') {
                    CommitFontEntry();
                } else if (IsStorableCharacter(static_cast<char16_t>(c))) {
                    entryName_.append(QChar(static_cast<char16_t>(c)));
                }
                break;
            case TDestination::ColorTable:
                if (c == ';') {
                    // A semicolon ends an entry, and its place in the table is its index. In
                    // ";\red255\green0\blue0;" entry 0 is an invalid colour, meaning automatic,
                    // and entry 1 is red. The components then restart at 0 for the next entry.
                    colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
                    red_ = green_ = blue_ = 0;
                    colorGiven_ = false;
                }
                break;
            case TDestination::Skip:
            case TDestination::ListDefinition: break;
        }
    }

    void CommitFontEntry() {
        const QString name = entryName_.trimmed();
        // An empty name leaves an earlier entry alone; a second name for the same number replaces
        // the first.
        if (!name.isEmpty()) fonts_[entryFont_] = name;
        entryName_.clear();
    }

    void AppendText(char16_t c) {
        // Checked before the pending break is used, so that a dropped character does not open a
        // paragraph.
        if (!IsStorableCharacter(c)) return;
        if (pendingBreak_) {
            // Empty formats are given so that the new paragraph does not take over the alignment
            // or list of the one before; FinishBlock sets its own later.
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            pendingBreak_ = false;
        }
        const TCharState& state = Group().Char;
        // The run is written out before runState_ changes, since FlushRun formats it with
        // runState_. Format changes with no text between them cause no insertion.
        if (!run_.isEmpty() && !(state == runState_)) FlushRun();
        runState_ = state;
        run_.append(QChar(c));
    }

    void FlushRun() {
        if (run_.isEmpty()) return;
        cursor_.insertText(run_, CharFormat(runState_));
        run_.clear();
    }

    // \par: the paragraph ends with the properties now in force. The new
    // paragraph is made only when something follows, so the \par that ends
    // the last paragraph adds no empty one.
    void EndParagraph() {
        FlushRun();
        // A break still pending here means an empty paragraph. For "a\par\par b" the first \par
        // finishes "a", the second makes and finishes the empty paragraph, and "b" opens the
        // third.
        if (pendingBreak_) cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // Works on the block the cursor stands in, so the text must be flushed and a pending block
        // inserted before this call.
        FinishBlock(Group());
        pendingBreak_ = true;
    }

    void Finish(const TGroup& group) {
        FlushRun();
        // With a break pending the last paragraph was finished at its \par; finishing it again
        // would give it the properties set after that \par.
        if (!pendingBreak_) FinishBlock(group);
    }

    void FinishBlock(const TGroup& group) {
        QTextBlockFormat format;
        format.setAlignment(group.Para.Alignment);
        cursor_.setBlockFormat(format);
        // Gives a paragraph without text a font and size as well.
        cursor_.setBlockCharFormat(CharFormat(group.Char));
        const QTextListFormat::Style style = group.Para.List;
        if (style == QTextListFormat::ListStyleUndefined) {
            // A paragraph outside the list ends it: a later one with the same ListId starts a new
            // list.
            list_ = nullptr;
            return;
        }
        // The paragraph joins the list of the one before it when both come from the same \pn
        // definition.
        if (list_ != nullptr && listId_ == group.Para.ListId && list_->format().style() == style) {
            list_->add(cursor_.block());
            return;
        }
        QTextListFormat listFormat;
        listFormat.setStyle(style);
        listFormat.setIndent(1);
        // The current paragraph becomes the first item of the new list.
        list_ = cursor_.createList(listFormat);
        listId_ = group.Para.ListId;
    }

    QTextCharFormat CharFormat(const TCharState& state) const {
        QTextCharFormat format;
        // An unknown font number falls back to the \deff font, and without that one no family is
        // set. Fonts and colours are looked up when a run is written, so their tables must stand
        // before the text that uses them.
        auto font = fonts_.find(state.Font >= 0 ? state.Font : defaultFont_);
        if (font == fonts_.end()) font = fonts_.find(defaultFont_);
        if (font != fonts_.end()) format.setFontFamilies(QStringList{font->second});
        // Dividing by 2.0 keeps half sizes: 21 half points are 10.5 points.
        format.setFontPointSize(state.HalfPoints / 2.0);
        format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.Italic);
        format.setFontUnderline(state.Underline);
        format.setFontStrikeOut(state.Strike);
        const auto color = static_cast<std::size_t>(state.Color);
        // Index 0, an index past the table and an entry without components leave the foreground
        // unset, so the text keeps the document's own colour.
        if (color > 0 && color < colors_.size() && colors_[color].isValid()) format.setForeground(colors_[color]);
        return format;
    }

    // A view of the caller's bytes, which must stay alive while the reader runs.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool done_ = false;
    // The open groups, outermost first; the last one holds the state in force.
    std::vector<TGroup> groups_;
    std::size_t ignoredDepth_ = 0;  // open groups beyond MaxGroupDepth
    int skip_ = 0;                  // fallback characters of a \uN still to skip

    int defaultFont_ = 0;
    std::map<int, QString> fonts_;
    // The number under which the font name being gathered in entryName_ will be stored.
    int entryFont_ = 0;
    QString entryName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;

    QTextCursor cursor_;
    // Text not yet in the document; all of it has the formatting of runState_.
    QString run_;
    TCharState runState_;
    // True after a \par whose next paragraph does not exist yet; the cursor then still stands in
    // the finished one.
    bool pendingBreak_ = false;
    // The list of the paragraph finished last, or null when it was in none. The document owns the
    // list.
    QTextList* list_ = nullptr;
    int listId_ = 0;
    // Raised before it is used, so definitions count from 1 and 0 stands for a paragraph without
    // one.
    int listCount_ = 0;
};

}  // namespace

bool IsRtf(std::string_view bytes) {
    return bytes.starts_with("{\\rtf");
}

bool ReadRtf(std::string_view bytes, QTextDocument& document) {
    // Checked before anything is changed, so that bytes in another format leave the document as it
    // was.
    if (!IsRtf(bytes)) return false;
    // Loading is no edit to undo; the undo stack would also double the memory.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // One edit block around the whole read: a document shown in an editor
    // is laid out once at its end, not again after every run, which made the
    // time grow with the square of the text.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    // The reader edits through a cursor of its own. Edit blocks belong to the document, so the one
    // opened above covers those edits too.
    TRtfReader reader(bytes, document);
    reader.Run();
    edit.endEditBlock();
    // The caller's setting comes back once the edit block is closed, so the loading itself cannot
    // be undone.
    document.setUndoRedoEnabled(undo);
    return true;
}

void ReadRtfOrPlainText(std::string_view bytes, QTextDocument& document) {
    if (ReadRtf(bytes, document)) return;
    // A line break at the very end ends the last line and starts no new one.
    if (bytes.ends_with('\n')) bytes.remove_suffix(1);
    // Takes the CR of a CR LF pair, or a lone CR. One line break goes in all: "a\r\n\r\n" keeps
    // its first one.
    if (bytes.ends_with('\r')) bytes.remove_suffix(1);
    document.setPlainText(QString::fromStdString(Cp1252ToUtf8(bytes)));
}

}  // namespace kestrane
