// The RTF unit: hand-written RTF as the Windows rich-edit control writes it,
// read into a QTextDocument; documents written and read back unchanged,
// directly and through a version 1.7 document's description block.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Document.h"
#include "app/Rtf.h"

namespace kestrane {
namespace {

// Gives each test an empty document with a known default font. Text that sets no font of its own
// is described through that font, so the expected strings depend on it.
class RtfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these are static and outlast this function.
        static int argc = 1;
        static char name[] = "rtf_test";
        static char* argv[] = {name, nullptr};
        // The application object must exist before fonts are used. It is left alive until the
        // process ends, and the check avoids a second one if the suite is set up again.
        if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    }

    RtfTest() {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        document.setDefaultFont(font);
    }

    QTextDocument document;
};

// The document as text: one line per paragraph with its alignment and list
// (lists numbered in order of appearance), then its runs of equal formatting
// as {family/half points/b i u s/colour:text}.
std::string Describe(const QTextDocument& document) {
    // A bulleted paragraph comes out as "L list0:-1 {Arial/20/:one}", where -1 is Qt's value for
    // ListDisc; ListDecimal is -4.
    std::string out;
    std::vector<const QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment();
        out += (a & Qt::AlignJustify) ? "J" : (a & Qt::AlignHCenter) ? "C" : (a & Qt::AlignRight) ? "R" : "L";
        if (const QTextList* list = block.textList()) {
            // Lists are told apart by object, not by look: two paragraphs share a number only if
            // they belong to the same QTextList, so a list broken in two shows up as list0 and
            // list1.
            auto found = std::find(lists.begin(), lists.end(), list);
            if (found == lists.end()) found = lists.insert(lists.end(), list);
            out += " list" + std::to_string(found - lists.begin()) + ":" + std::to_string(list->format().style());
        }
        // Starts afresh in each paragraph, so that equal formatting on both sides of a paragraph
        // end is not joined.
        std::string previous;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Attributes the run leaves unset are filled in from the document's default font.
            const QFont font = format.font().resolve(document.defaultFont());
            // Sizes are in half points, as in RTF's \fs: 14.5 points gives 29. Adding 0.5 before
            // the cast rounds to the nearest whole number.
            std::string attributes = " {" + font.family().toStdString() + "/" +
                                     std::to_string(static_cast<int>(font.pointSizeF() * 2 + 0.5)) + "/";
            attributes += font.bold() ? "b" : "";
            attributes += font.italic() ? "i" : "";
            attributes += font.underline() ? "u" : "";
            attributes += font.strikeOut() ? "s" : "";
            // The colour is given only where the run sets one, which keeps automatic colour
            // distinct from explicit black.
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                attributes += "/" + format.foreground().color().name().toStdString();
            }
            attributes += ":";
            if (attributes == previous) {
                // Qt may split a run into fragments for reasons not shown here. Dropping the
                // closing brace lets the next text follow on: "{Arial/20/:ab}" and "cd" become
                // "{Arial/20/:abcd}".
                out.pop_back();  // the same formatting: one run
            } else {
                out += attributes;
            }
            out += it.fragment().text().toStdString() + "}";
            previous = attributes;
        }
        out += "\n";
    }
    return out;
}

std::string PlainText(const QTextDocument& document) {
    // toPlainText turns line separators into line feeds and no-break spaces into blanks, so tests
    // that must tell these apart use Describe.
    return document.toPlainText().toStdString();
}

TEST_F(RtfTest, ReadsWhatTheRichEditControlWrites) {
    struct TCase {
        const char* What;
        // A group that starts with \* and an unknown word is dropped whole, while in {\foo kept}
        // just the word is dropped and the text stays. \bin3 takes the next three bytes as raw
        // data, so the braces in "{}}" do not count as group ends.
        const char* Rtf;
        // A \par ends its paragraph, and the last one opens no further paragraph: "one\par\par
        // two\par\par" gives four lines, the second and fourth empty. An empty paragraph is its
        // alignment letter with no runs.
        const char* Expected;  // Describe() of the document
    };
    const TCase cases[] = {
        {"a one-line note",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Hello world\\par\r\n}\r\n",
         "L {Arial/20/:Hello world}\n"},
        {"bytes of code page 1252 and Unicode with fallbacks",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\uc1\\pard\\f0\\fs20 caf\\'e9 \\u8364? \\u-10179?\\u-8704? "
         "\\'80\\'93x\\'94\\par}",
         "L {Arial/20/:caf\u00e9 \u20ac \U0001F600 \u20ac\u201cx\u201d}\n"},
        {"longer and shorter fallbacks",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20\\uc2\\u8364 EU\\uc0\\u233 x\\uc1\\u8364\\'80y"
         "\\par}",
         "L {Arial/20/:\u20ac\u00e9x\u20acy}\n"},
        {"bullets from \\pntext and {\\*\\pn}, ended by \\pard",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
         "\\viewkind4\\uc1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-720\\li720\\f0\\fs20 one\\par\r\n{\\pntext\\f1\\'B7\\tab}two\\par\r\n\\pard three\\par\r\n}",
         "L list0:-1 {Arial/20/:one}\nL list0:-1 {Arial/20/:two}\nL {Arial/20/:three}\n"},
        {"numbered paragraphs",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0"
         "\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\f0\\fs20 first\\par{\\pntext\\f0 2.\\tab}second\\par}",
         "L list0:-4 {Arial/20/:first}\nL list0:-4 {Arial/20/:second}\n"},
        {"nested groups keep their own formatting",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 a{\\b b{\\i c{\\ul d}}{\\strike e}}f\\par}",
         "L {Arial/20/:a} {Arial/20/b:b} {Arial/20/bi:c} {Arial/20/biu:d} {Arial/20/bs:e} {Arial/20/:f}\n"},
        {"unknown destinations and words",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\unknowndest hidden {\\b nested} \\par text}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\author someone}}\\pard\\f0\\fs20\\unknownword shown{\\foo kept}"
         "\\bin3 {}}x\\par}",
         "L {Arial/20/:shownkeptx}\n"},
        {"colours and fonts of the tables, \\plain",
         "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times New Roman;}"
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\pard\\f1\\fs32\\cf1 red\\cf2\\b blue"
         "\\plain auto\\cf9 none\\par}",
         "L {Times New Roman/32//#ff0000:red} {Times New Roman/32/b/#0000ff:blue} {Arial/24/:autonone}\n"},
        {"the four alignments",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\pard\\qc c\\par\\pard\\qr r\\par\\qj j\\par"
         "\\pard\\ql l\\par}",
         "C {Arial/20/:c}\nR {Arial/20/:r}\nJ {Arial/20/:j}\nL {Arial/20/:l}\n"},
        {"tab, line break, escapes and special characters",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 a\\tab b\\line c \\\\ \\{ \\} \\~x\\emdash "
         "\\ldblquote q\\rdblquote\\par}",
         "L {Arial/20/:a\tb\u2028c \\ { } \u00a0x\u2014\u201cq\u201d}\n"},
        {"empty paragraphs between and at the end",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 one\\par\\par two\\par\\par}",
         "L {Arial/20/:one}\nL\nL {Arial/20/:two}\nL\n"},
        {"no final \\par, text after the document's group",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs20 last} ignored", "C {Arial/20/:last}\n"},
        {"unbalanced: groups left open", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 open{\\b bold",
         "L {Arial/20/:open} {Arial/20/b:bold}\n"},
    };
    for (const auto& c : cases) {
        // The rows share one document, so a read must replace what the row before left there. A
        // refused row ends the test; a wrong description lets the remaining rows run.
        ASSERT_TRUE(ReadRtf(c.Rtf, document)) << c.What;
        EXPECT_EQ(Describe(document), c.Expected) << c.What;
    }
}

TEST_F(RtfTest, AnEmptyDocumentIsAFewLinesOfRtfAndReadsBackEmpty) {
    const std::string rtf = WriteRtf(document);
    const std::vector<std::string> lines = SplitLines(rtf);
    EXPECT_GE(lines.size(), 2u);
    EXPECT_LE(lines.size(), 4u);
    // Text is put in first, so that an empty result shows the read cleared the document.
    document.setPlainText("not empty");
    ASSERT_TRUE(ReadRtf(rtf, document));
    EXPECT_TRUE(document.isEmpty());
    // A QTextDocument has one block even when empty; a second would mean that a paragraph end in
    // the RTF had been read as an extra line.
    EXPECT_EQ(document.blockCount(), 1);
}

TEST_F(RtfTest, TextThatIsNotRtfLoadsAsPlainText) {
    EXPECT_FALSE(ReadRtf("plain", document));
    // The bytes are taken one per character, 0xE9 giving U+00E9, and \r\n counts as a single
    // break.
    ReadRtfOrPlainText("Plain text\r\nsecond caf\xe9", document);
    EXPECT_EQ(PlainText(document), "Plain text\nsecond caf\u00e9");
    // One break at the very end closes the last line and adds no empty one. With two, as in the
    // next case, one remains.
    ReadRtfOrPlainText("last line ends\r\n", document);
    EXPECT_EQ(PlainText(document), "last line ends");
    ReadRtfOrPlainText("two breaks\n\n", document);
    EXPECT_EQ(PlainText(document), "two breaks\n");
    ReadRtfOrPlainText(" {\\rtf1 leading blank}", document);  // RTF starts at the first byte
    EXPECT_EQ(PlainText(document), " {\\rtf1 leading blank}");
}

// A document with everything the description window's tools make.
void FillSample(QTextDocument& document) {
    QTextCursor cursor(&document);
    auto format = [](const char* family, double points, bool bold, bool italic, bool underline) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{QString::fromLatin1(family)});
        f.setFontPointSize(points);
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(italic);
        f.setFontUnderline(underline);
        return f;
    };
    cursor.insertText("Plain, ", format("Arial", 10, false, false, false));
    cursor.insertText("bold", format("Arial", 10, true, false, false));
    cursor.insertText(" italic", format("Arial", 10, false, true, false));
    cursor.insertText(" underlined", format("Arial", 10, false, false, true));
    // 14.5 points is 29 half points, a whole number as \fs requires, so the size can come back
    // exactly.
    QTextCharFormat red = format("Courier New", 14.5, true, true, false);
    red.setForeground(QColor(200, 16, 32));
    cursor.insertText(" red Courier", red);
    QTextCharFormat struck = format("Arial", 10, false, false, false);
    struck.setFontStrikeOut(true);
    cursor.insertText(" struck", struck);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText("Centred: caf\u00e9 \u20ac \u00f1 \u65e5\u672c \U0001F600",
                      format("Arial", 12, false, false, false));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    // Holds a tab, a line break within the paragraph (U+2028), and the three characters that RTF
    // must escape.
    cursor.insertText("right\ttab\u2028second line \\ { }", format("Times New Roman", 9, false, false, false));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(justified);
    cursor.insertText("justified", format("Arial", 10, false, false, false));

    // The default format drops the justification, which the first list item would otherwise take
    // over.
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    // Turns the current, still empty paragraph into the first item.
    cursor.createList(bullets);
    cursor.insertText("first bullet", format("Arial", 10, false, false, false));
    // Without a format argument the new block copies the current one, its list included, and so
    // becomes the next item.
    cursor.insertBlock();
    QTextBlockFormat centredItem;
    centredItem.setAlignment(Qt::AlignHCenter);
    // Merging changes the alignment alone; setting a whole new format would take the paragraph out
    // of the list.
    cursor.mergeBlockFormat(centredItem);  // the list goes on through a change of alignment
    cursor.insertText("second bullet", format("Arial", 10, true, false, false));
    cursor.insertBlock();
    QTextBlockFormat leftItem;
    leftItem.setAlignment(Qt::AlignLeft);
    // The new block copied the centring, so left has to be set explicitly.
    cursor.mergeBlockFormat(leftItem);
    cursor.insertText("third bullet", format("Arial", 10, false, false, false));
    // A default format leaves the list. The first of the two blocks stays empty and the second
    // takes the text.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("after an empty line", format("Arial", 10, false, false, false));
}

TEST_F(RtfTest, WhatTheUserTypesSurvivesSaveAndLoad) {
    FillSample(document);
    const std::string expected = Describe(document);
    const std::string rtf = WriteRtf(document);
    QTextDocument again;
    // Describe fills in unset attributes from the default font, so both documents need the same
    // one to be comparable.
    again.setDefaultFont(document.defaultFont());
    ASSERT_TRUE(ReadRtf(rtf, again));
    EXPECT_EQ(Describe(again), expected) << rtf;
    // Writing what was read must give the same bytes, so that loading and saving without an edit
    // leaves the text unchanged.
    EXPECT_EQ(WriteRtf(again), rtf);
}

TEST_F(RtfTest, SurvivesAVersion17DocumentsDescriptionBlock) {
    FillSample(document);
    const std::string expected = Describe(document);
    TSolarSystem engine;
    TDocument saved;
    saved.Description = SplitLines(WriteRtf(document));
    const std::vector<std::uint8_t> bytes = DocumentBytes(engine, saved);

    TSolarSystem other;
    const TLoadResult loaded = LoadDocumentBytes(bytes, "scene.sky", other, "");
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded);
    // The stored lines are compared before any RTF is read, which tells a fault in the document
    // block from one in the RTF reader.
    EXPECT_EQ(loaded.Document.Description, saved.Description);
    std::string rtf;
    // The description is held as lines without their breaks, so these are put back before reading.
    for (const std::string& line : loaded.Document.Description) rtf += line + "\r\n";
    QTextDocument again;
    again.setDefaultFont(document.defaultFont());
    ASSERT_TRUE(ReadRtf(rtf, again));
    EXPECT_EQ(Describe(again), expected);
}

// The Windows rich-edit control must read the stored lines: they are 7-bit
// text and use only the control words it knows.
TEST_F(RtfTest, WritesOnlyAsciiAndTheRichEditControlWords) {
    FillSample(document);
    QTextCursor cursor(&document);
    // A new cursor stands at the start of the document, so it must move to the end before adding a
    // paragraph.
    cursor.movePosition(QTextCursor::End);
    QTextListFormat numbers;
    // The sample has bullets only; a decimal list brings the words for numbering into the output
    // as well.
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.insertBlock();
    cursor.createList(numbers);
    cursor.insertText("numbered");
    const std::string rtf = WriteRtf(document);
    // Where char is signed, a byte such as 0xE9 is negative and would pass the comparison without
    // the cast.
    for (const char c : rtf) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << rtf;
    // rfind with position 0 tests for a prefix: it can match at the start and nowhere else.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl", 0), 0u) << rtf;
    const std::set<std::string> known = {
        "rtf",    "ansi",   "ansicpg",  "deff",      "fonttbl", "f",        "fnil",    "fcharset", "colortbl",
        "red",    "green",  "blue",     "uc",        "u",       "pard",     "ql",      "qc",       "qr",
        "qj",     "pn",     "pnlvlblt", "pnlvlbody", "pnf",     "pnindent", "pnstart", "pndec",    "pntxtb",
        "pntxta", "fi",     "li",       "pntext",    "tab",     "line",     "par",     "b",        "i",
        "ul",     "ulnone", "strike",   "fs",        "cf",
    };
    const std::regex word(R"(\\([a-z]+)-?[0-9]*)");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), word); it != std::sregex_iterator(); ++it) {
        // "\\\\" is an escaped backslash followed by text, no control word.
        const auto at = static_cast<std::size_t>(it->position());
        // Counts the backslashes directly before the match. An odd count means the matched one is
        // the second half of an escaped pair: in \\par there is one before it, so "par" is text,
        // while in \\\par there are two and \par is a control word. The bound on the loop stops it
        // at the start of the string.
        std::size_t backslashes = 0;
        while (at > backslashes && rtf[at - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 1) continue;
        EXPECT_TRUE(known.contains((*it)[1].str())) << (*it)[1].str();
    }
}

TEST_F(RtfTest, GroupsNestedBeyondTheBoundAreSkipped) {
    std::string deep = "{\\rtf1 a";
    deep.append(200000, '{');
    // The b lies in the innermost group and must vanish with it. The braces balance, so c is back
    // in the outer group and is kept only if the reader still counts the skipped groups as they
    // close.
    deep += "b";
    deep.append(200000, '}');
    deep += "c}";
    ASSERT_TRUE(ReadRtf(deep, document));
    EXPECT_EQ(PlainText(document), "ac");  // groups beyond the bound are skipped whole

    std::string shallow = "{\\rtf1 a";
    // A hundred nested groups are within the bound, so the text inside survives. The blank after
    // \b ends the control word and is not text, which is why the result is "ab" with no blanks.
    for (int i = 0; i < 100; ++i) shallow += "{\\b ";
    shallow += "b";
    shallow.append(100, '}');
    shallow += "}";
    ASSERT_TRUE(ReadRtf(shallow, document));
    EXPECT_EQ(PlainText(document), "ab");
}

}  // namespace
}  // namespace kestrane
