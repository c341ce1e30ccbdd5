// The RTF writer: the font and colour tables of what the document uses, then
// one line per paragraph. Paragraph properties are written when they change,
// character properties when they differ from the run before, as the rich-edit
// control does.

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Rtf.h"
#include "foundation/CodePage1252.h"

namespace kestrane {

namespace {

// Turns a text document into one RTF string in two passes. The first pass walks the blocks and
// registers their resolved fonts and colours; the tables go out next, and the second pass writes
// the body, looking up the same formats to get their table indexes. Both passes must resolve a
// format alike, because an entry first met in the body would be absent from the tables already
// written. Output goes through a small text builder that knows whether a control word is still
// open, while the writer remembers the last run's properties so that only changes are emitted.
constexpr int MinHalfPoints = 2;
// Sizes are counted in half-points, so the limits are 1 pt and 1638 pt.
constexpr int MaxHalfPoints = 3276;

// The output with RTF's one subtlety: a control word needs a delimiter
// before text that could be read as part of it.
class TRtfText {
public:
    // Leaves the word open. The separating space is written only if a plain character follows,
    // since another backslash or brace ends the word by itself.
    void Word(std::string_view word) {
        out_ += '\\';
        out_ += word;
        delimit_ = true;
    }
    void Word(std::string_view word, int parameter) {
        Word(word);
        out_ += std::to_string(parameter);
    }
    // Braces, escapes and line ends: they delimit a word themselves.
    void Raw(std::string_view text) {
        out_ += text;
        delimit_ = false;
    }
    // Special characters come first, so that a tab is written before the control filter drops it,
    // and the no-break space and soft hyphen get their own RTF symbols rather than a code page
    // escape.
    void Character(QChar c) {
        const char16_t u = c.unicode();
        switch (u) {
            case u'\\': Raw("\\\\"); return;
            case u'{': Raw("\\{"); return;
            case u'}': Raw("\\}"); return;
            case u'\t': Word("tab"); return;
            case 0x2028: Word("line"); return;
            case 0x00A0: Raw("\\~"); return;
            case 0x00AD: Raw("\\-"); return;
            case 0x2011: Raw("\\_"); return;
            default: break;
        }
        if (u < 0x20 || u == 0x7F || u == 0xFFFC) return;  // no text: controls, embedded objects
        if (u < 0x80) {
            // After "\b", the text "old" must give "\b old"; without the space a reader would see
            // the word "\bold". The reader swallows this one space, so a real space in the text is
            // written in addition to it.
            if (delimit_) out_ += ' ';
            out_ += static_cast<char>(u);
            delimit_ = false;
            return;
        }
        // Characters in the code page announced by \ansicpg1252 become a two-digit hex escape:
        // U+00E9 is byte 0xE9 and gives \'e9.
        if (const auto byte = CodePointToCp1252(u)) {
            static constexpr char Hex[] = "0123456789abcdef";
            const char escape[] = {'\\', '\'', Hex[*byte >> 4], Hex[*byte & 0xF], '\0'};
            Raw(escape);
            return;
        }
        // \uN takes a signed 16-bit number; "?" is the fallback of readers without Unicode.
        Raw("\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?");
    }
    void Text(const QString& text) {
        for (const QChar c : text) Character(c);
    }
    // Moves the buffer out, so it is the last call on the object.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    bool delimit_ = false;
};

// The character properties that RTF carries.
struct TRunState {
    // -1 matches no real font index or size, so the first run always writes \f and \fs. The other
    // defaults equal RTF's initial state, so a plain first run writes nothing for them.
    int Font = -1;
    int HalfPoints = -1;
    int Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
};

// An undefined style counts as a bullet, so such a list also needs the Symbol font. The scan and
// both list writers ask this same question and must agree, or symbolFont_ could be used while
// still -1.
bool IsBullet(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
}

const char* NumberingWord(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha: return "pnlcltr";
        case QTextListFormat::ListUpperAlpha: return "pnucltr";
        case QTextListFormat::ListLowerRoman: return "pnlcrm";
        case QTextListFormat::ListUpperRoman: return "pnucrm";
        // Decimal lists and any style not named above are numbered 1, 2, 3.
        default: return "pndec";
    }
}

class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document) : document_(document), base_(document.defaultFont()) {}

    std::string Run() {
        // The default font is registered before all others to get index 0, which \deff0 and the
        // numbered lists refer to.
        FontIndex(base_.family());
        // The tables hold what the body names: the runs, and the paragraph
        // mark's format of an empty paragraph.
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.begin().atEnd()) Register(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it) Register(it.fragment().charFormat());
            if (const QTextList* list = block.textList(); list != nullptr && IsBullet(list->format().style())) {
                if (symbolFont_ < 0) symbolFont_ = FontIndex(QStringLiteral("Symbol"));
            }
        }
        TRtfText out;
        out.Raw("{");
        out.Word("rtf", 1);
        out.Word("ansi");
        out.Word("ansicpg", 1252);
        out.Word("deff", 0);
        WriteFontTable(out);
        out.Raw("\r\n");
        if (!colors_.empty()) {
            WriteColorTable(out);
            out.Raw("\r\n");
        }
        out.Word("uc", 1);
        // \pard starts each list and each run of paragraphs outside lists;
        // an alignment changes by its own word, so a list goes on through it.
        const QTextList* previousList = nullptr;
        Qt::Alignment alignmentInForce = Qt::AlignLeft;
        bool first = true;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            const Qt::Alignment alignment = Alignment(block);
            const QTextList* list = block.textList();
            // Without the test for the first block, a document that starts outside a list would
            // get no \pard, as previousList is null at that point too.
            const bool newList = first || list != previousList;
            if (newList) {
                out.Word("pard");
                // \pard puts the alignment back to left. A centred paragraph followed by a left
                // one writes \ql within the same list, but nothing extra after a new \pard.
                alignmentInForce = Qt::AlignLeft;
            }
            if (alignment != alignmentInForce) WriteAlignment(out, alignment);
            alignmentInForce = alignment;
            if (list != nullptr) {
                WriteListText(out, *list, block);
                // The list definition is written once, at the first item; it stays in force until
                // the next \pard, while every item carries its own text from WriteListText.
                if (newList) WriteListDefinition(out, *list);
            }
            // An empty paragraph has no fragments, so its own format is written to give the
            // paragraph mark its font and size.
            if (block.begin().atEnd()) WriteRun(out, block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                WriteRun(out, fragment.charFormat());
                out.Text(fragment.text());
            }
            out.Word("par");
            out.Raw("\r\n");
            previousList = list;
            first = false;
        }
        out.Raw("}\r\n");
        return out.Take();
    }

private:
    // Attributes the format leaves unset are taken from the document's default font.
    QFont Resolved(const QTextCharFormat& format) const { return format.font().resolve(base_); }

    static int HalfPoints(const QFont& font) {
        double points = font.pointSizeF();
        // A font sized in pixels has no point size and is converted at 96 pixels per inch: 16 px
        // is 12 pt, hence 24 half-points. With neither size known, 12 pt is used.
        if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize() * 72.0 / 96.0;
        if (points <= 0) return 24;
        return std::clamp(static_cast<int>(std::lround(points * 2)), MinHalfPoints, MaxHalfPoints);
    }

    // Reduces the flags to exactly one horizontal value, so that Run and WriteAlignment can
    // compare with ==. Vertical flags are dropped, and anything unrecognised is left.
    static Qt::Alignment Alignment(const QTextBlock& block) {
        const Qt::Alignment a = block.blockFormat().alignment();
        if (a & Qt::AlignJustify) return Qt::AlignJustify;
        if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
        if (a & Qt::AlignRight) return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    // A format without a foreground, or with an empty brush, uses the automatic colour, index 0.
    static bool HasColor(const QTextCharFormat& format) {
        return format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush;
    }

    void Register(const QTextCharFormat& format) {
        FontIndex(Resolved(format).family());
        if (HasColor(format)) ColorIndex(format.foreground().color());
    }

    // Returns the position of the family, appending it when it is new. Entries are never removed
    // or reordered, so an index stays valid once handed out.
    int FontIndex(const QString& family) {
        const auto found = std::find(fonts_.begin(), fonts_.end(), family);
        if (found != fonts_.end()) return static_cast<int>(found - fonts_.begin());
        fonts_.push_back(family);
        return static_cast<int>(fonts_.size()) - 1;
    }

    int ColorIndex(const QColor& color) {
        // Alpha is masked off, so colours that differ only in transparency share an entry. Indexes
        // start at 1 because entry 0 is the automatic colour: the first colour stored gets 1.
        const QRgb rgb = color.rgb() & 0xFFFFFFu;
        const auto found = std::find(colors_.begin(), colors_.end(), rgb);
        if (found != colors_.end()) return static_cast<int>(found - colors_.begin()) + 1;
        colors_.push_back(rgb);
        return static_cast<int>(colors_.size());
    }

    void WriteFontTable(TRtfText& out) const {
        out.Raw("{");
        out.Word("fonttbl");
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out.Raw("{");
            out.Word("f", static_cast<int>(i));
            out.Word("fnil");
            // Charset 2 marks a symbol font. Without bullets symbolFont_ is -1 and matches no
            // entry.
            out.Word("fcharset", static_cast<int>(i) == symbolFont_ ? 2 : 0);
            // A ";" ends the name in the table; names never hold one.
            QString name = fonts_[i];
            name.replace(u';', u' ');
            out.Text(name);
            out.Raw(";}");
        }
        out.Raw("}");
    }

    void WriteColorTable(TRtfText& out) const {
        out.Raw("{");
        out.Word("colortbl");
        out.Raw(" ;");  // entry 0: the automatic colour
        for (const QRgb rgb : colors_) {
            out.Word("red", qRed(rgb));
            out.Word("green", qGreen(rgb));
            out.Word("blue", qBlue(rgb));
            out.Raw(";");
        }
        out.Raw("}");
    }

    static void WriteAlignment(TRtfText& out, Qt::Alignment alignment) {
        if (alignment == Qt::AlignLeft) out.Word("ql");
        if (alignment == Qt::AlignHCenter) out.Word("qc");
        if (alignment == Qt::AlignRight) out.Word("qr");
        if (alignment == Qt::AlignJustify) out.Word("qj");
    }

    // {\*\pn ...} starts a list; the indents are those of the control's own bullets.
    void WriteListDefinition(TRtfText& out, const QTextList& list) const {
        const QTextListFormat::Style style = list.format().style();
        out.Raw("{");
        // \* lets a reader that does not know the \pn group skip it whole.
        out.Raw("\\*");
        out.Word("pn");
        if (IsBullet(style)) {
            out.Word("pnlvlblt");
            out.Word("pnf", symbolFont_);
            out.Word("pnindent", 0);
            out.Raw("{");
            out.Word("pntxtb");
            out.Raw("\\'b7}");
        } else {
            out.Word("pnlvlbody");
            out.Word("pnf", 0);
            out.Word("pnindent", 0);
            out.Word("pnstart", 1);
            out.Word(NumberingWord(style));
            out.Raw("{");
            out.Word("pntxta");
            out.Text(QStringLiteral("."));
            out.Raw("}");
        }
        out.Raw("}");
        // These stand outside the group because they belong to the paragraph. In twips, the text
        // is indented by a quarter inch and the first line pulled back by as much, so the marker
        // starts at 360 - 360 = 0.
        out.Word("fi", -360);
        out.Word("li", 360);
    }

    // The bullet or number as text, for readers that know no lists.
    void WriteListText(TRtfText& out, const QTextList& list, const QTextBlock& block) const {
        // The font change ends with the group, so state_ still describes the text that follows and
        // need not be updated here.
        out.Raw("{");
        out.Word("pntext");
        if (IsBullet(list.format().style())) {
            out.Word("f", symbolFont_);
            out.Raw("\\'b7");
        } else {
            out.Word("f", 0);
            out.Text(list.itemText(block));
        }
        out.Word("tab");
        out.Raw("}");
    }

    // Writes only what differs from state_, which carries over paragraphs because \pard resets no
    // character properties. Going from bold to plain writes just \b0.
    void WriteRun(TRtfText& out, const QTextCharFormat& format) {
        const QFont font = Resolved(format);
        TRunState next;
        next.Font = FontIndex(font.family());
        next.HalfPoints = HalfPoints(font);
        next.Color = HasColor(format) ? ColorIndex(format.foreground().color()) : 0;
        // Weights from demi-bold up become bold; medium stays plain, as RTF has a single switch.
        next.Bold = font.weight() >= QFont::DemiBold;
        next.Italic = font.italic();
        next.Underline = font.underline();
        next.Strike = font.strikeOut();
        if (next.Font != state_.Font) out.Word("f", next.Font);
        if (next.HalfPoints != state_.HalfPoints) out.Word("fs", next.HalfPoints);
        if (next.Color != state_.Color) out.Word("cf", next.Color);
        if (next.Bold != state_.Bold) next.Bold ? out.Word("b") : out.Word("b", 0);
        if (next.Italic != state_.Italic) next.Italic ? out.Word("i") : out.Word("i", 0);
        if (next.Underline != state_.Underline) next.Underline ? out.Word("ul") : out.Word("ulnone");
        if (next.Strike != state_.Strike) next.Strike ? out.Word("strike") : out.Word("strike", 0);
        state_ = next;
    }

    // Held by reference, so the document must outlive the writer.
    const QTextDocument& document_;
    const QFont base_;
    std::vector<QString> fonts_;
    std::vector<QRgb> colors_;
    int symbolFont_ = -1;
    TRunState state_;
};

}  // namespace

std::string WriteRtf(const QTextDocument& document) {
    // A new writer for each call starts with empty tables and no remembered run.
    return TRtfWriter(document).Run();
}

}  // namespace kestrane
