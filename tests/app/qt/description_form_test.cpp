// The description window: its tools and their rules, the context menu, close
// means hide, and the text's way through the transfer file and a document.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "app/Document.h"
#include "app/qt/DescriptionForm.h"
#include "foundation/FileBytes.h"
#include "foundation/qt/ErrorBoundary.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

// A program folder of its own for each test.
class TempFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter separates the
    // folders within one process: with id 4242 the names end in 4242_0, 4242_1 and so on.
    TempFolder() {
        static std::atomic<int> counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kx_description_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // which would end the program from a destructor.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string ProgramPath() const { return path_.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class DescriptionFormTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the form already exists when the prompter is
    // set. It is shown here because the tests of hiding and staying on top start from a visible
    // window.
    DescriptionFormTest() {
        SetErrorPrompter(&prompter);
        form.show();
    }
    // An error prompted during a test fails it here with the first message. The streamed part is
    // evaluated only when the expectation fails, so front() is not called on an empty list. The
    // prompter is unset in the body, before the members are destroyed, so the global setting does
    // not outlive the object it points to.
    ~DescriptionFormTest() override {
        EXPECT_TRUE(prompter.Errors.empty()) << prompter.Errors.front();
        SetErrorPrompter(nullptr);
    }

    // Looks the tool up by its Qt object name; the result is null when the form has no such
    // button.
    QToolButton* Button(const char* name) { return form.findChild<QToolButton*>(name); }
    QAction* MenuItem(const char* name) { return form.PopupMenu()->findChild<QAction*>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    QTextEdit* Memo() { return form.Memo(); }
    // Key presses, also of characters that no key of the test's keyboard has.
    void Type(const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(Memo(), c.toLatin1());
            } else {
                // The character travels in the event's text, as there is no key code for it. The
                // accented letter and the euro sign of the round trip test come this way.
                QTest::sendKeyEvent(QTest::Click, Memo(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void TypeLines(const QStringList& lines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Return goes between the lines and not after the last, so three strings make exactly
            // three paragraphs, blocks 0 to 2.
            if (i > 0) QTest::keyClick(Memo(), Qt::Key_Return);
            Type(lines[i]);
        }
    }
    // Selects the characters [from, to) of the text.
    void Select(int from, int to) {
        // Positions count a paragraph break as one character: in "one", "two" the break is 3 and
        // the "t" is 4. Equal ends give a bare cursor without a selection.
        QTextCursor cursor(Memo()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor made above is separate from the editor's own; until it is set here the tools
        // would still act on the old selection.
        Memo()->setTextCursor(cursor);
    }
    // A cursor reports the format of the character before it, hence the + 1: FormatAt(0) puts the
    // cursor at 1 and reads the first character.
    QTextCharFormat FormatAt(int position) {
        QTextCursor cursor(Memo()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    TempFolder folder;
    testing::TScriptedPrompter prompter;
    TDescriptionForm form;
};

TEST_F(DescriptionFormTest, WindowAndItsTenTools) {
    EXPECT_EQ(form.windowTitle(), "File description");
    EXPECT_EQ(form.size(), QSize(335, 292));
    const std::pair<const char*, const char*> tools[] = {
        {"SBNew", "New"},
        {"SBLeftAlign", "Align left"},
        {"SBCenter", "center"},
        {"SBRightAlign", "Align right"},
        {"SBBold", "Bold"},
        {"SBItalic", "Italic"},
        {"SBFont", "Select font"},
        {"SBNumbering", "Numbering"},
        {"SBColor", "Background color"},
        {"SBUndo", "Undo"},
    };
    for (const auto& [name, hint] : tools) {
        QToolButton* button = Button(name);
        // Asserted, not just expected, because the lines below dereference the button.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->accessibleName(), hint);
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_EQ(button->size(), QSize(25, 22)) << name;
    }
    // The Tab key belongs to the text and does not move the focus to another widget.
    EXPECT_FALSE(Memo()->tabChangesFocus());
    EXPECT_EQ(Memo()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(DescriptionFormTest, BoldAndItalicToggleOnTheSelection) {
    Type("Hello world");
    // Covers "Hello", characters 0 to 4; character 6 is the "w" that must stay as it was.
    Select(0, 5);
    Click("SBBold");
    EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(4).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(6).fontWeight(), QFont::Bold);
    Select(0, 11);  // starts bold: bold comes off the whole selection
    Click("SBBold");
    EXPECT_NE(FormatAt(0).fontWeight(), QFont::Bold);
    // Character 8 was not bold before the click. A rule that asked for the whole selection to be
    // bold before taking it off would have turned it on here.
    EXPECT_NE(FormatAt(8).fontWeight(), QFont::Bold);
    Select(6, 11);
    Click("SBItalic");
    EXPECT_TRUE(FormatAt(6).fontItalic());
    EXPECT_FALSE(FormatAt(0).fontItalic());
    // The selection survives the first click, so the second acts on the same five characters and
    // takes the italic off again.
    Click("SBItalic");
    EXPECT_FALSE(FormatAt(6).fontItalic());
}

TEST_F(DescriptionFormTest, AlignmentOfTheCurrentParagraphs) {
    TypeLines({"one", "two", "three"});
    Select(0, 5);  // "one" and the start of "two"
    Click("SBCenter");
    // A reference to the live document, so the checks after each later click read the current
    // state and not a copy.
    const QTextDocument& text = *Memo()->document();
    EXPECT_EQ(text.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(text.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_NE(text.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignHCenter);
    // The selection still spans the first two paragraphs, so this and the next click replace their
    // alignment without selecting again.
    Click("SBRightAlign");
    EXPECT_EQ(text.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    Click("SBLeftAlign");
    EXPECT_EQ(text.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignLeft);
}

TEST_F(DescriptionFormTest, NumberingTogglesBulletsOfTheParagraphs) {
    TypeLines({"one", "two", "three"});
    // Starts inside "one" and ends inside "two": a partly selected paragraph is bulleted as a
    // whole.
    Select(1, 6);
    Click("SBNumbering");
    const QTextDocument& text = *Memo()->document();
    ASSERT_NE(text.findBlockByNumber(0).textList(), nullptr);
    // The same list object for both paragraphs: one click makes one list, not a list for each.
    EXPECT_EQ(text.findBlockByNumber(0).textList(), text.findBlockByNumber(1).textList());
    EXPECT_EQ(text.findBlockByNumber(0).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(text.findBlockByNumber(2).textList(), nullptr);
    Select(5, 5);  // in "two"
    // With no selection the tool works on the cursor's paragraph, and as that one has a bullet,
    // the click removes it. The first paragraph keeps its own.
    Click("SBNumbering");
    EXPECT_EQ(text.findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(text.findBlockByNumber(1).blockFormat().indent(), 0);  // back at the margin
    EXPECT_NE(text.findBlockByNumber(0).textList(), nullptr);
}

TEST_F(DescriptionFormTest, FontDialogStartsFromTheSelectionAndSetsIt) {
    Type("Hello world");
    Select(0, 5);
    Click("SBBold");
    TFontChoice seen;
    // Takes the place of the font dialog: it records the font offered and returns a fixed answer,
    // so no modal window opens and the click returns at once.
    form.ChooseFont = [&](const TFontChoice& initial) -> std::optional<TFontChoice> {
        seen = initial;
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(14);
        font.setItalic(true);
        font.setUnderline(true);
        return TFontChoice{font, QColor(200, 0, 0)};
    };
    Click("SBFont");
    // The offered font joins the text's starting Arial at 10 points with the bold just set on the
    // selection.
    EXPECT_EQ(seen.Font.family(), "Arial");
    EXPECT_TRUE(seen.Font.bold());
    EXPECT_EQ(seen.Font.pointSize(), 10);
    const QTextCharFormat chosen = FormatAt(2);
    EXPECT_EQ(chosen.font().family(), "Courier New");
    EXPECT_EQ(chosen.fontPointSize(), 14);
    EXPECT_NE(chosen.fontWeight(), QFont::Bold);  // the dialog's style replaces the old one
    EXPECT_TRUE(chosen.fontItalic());
    EXPECT_TRUE(chosen.fontUnderline());
    EXPECT_EQ(chosen.foreground().color(), QColor(200, 0, 0));
    // Character 7 lies in "world", outside the selection, and must not take the new font.
    EXPECT_NE(FormatAt(7).font().family(), "Courier New");

    form.ChooseFont = [](const TFontChoice&) { return std::optional<TFontChoice>(); };  // cancelled
    // Selects the other word, so that a font applied in spite of the cancelled choice would show
    // at character 7.
    Select(6, 11);
    Click("SBFont");
    EXPECT_NE(FormatAt(7).font().family(), "Courier New");
}

TEST_F(DescriptionFormTest, TheFontDialogOpensOnTheFontTheTextIsDrawnIn) {
    // "Arial" at 10 points, which the system draws in a family of its own.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    arial.setBold(true);
    for (const bool ok : {true, false}) {
        QFont opened;
        // Must be queued before the dialog opens, since the call below returns only when the
        // dialog is closed. The timer fires inside the dialog's own event loop, where the lambda
        // notes the font shown and then accepts or rejects.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            opened = modal->findChild<QFontDialog*>()->currentFont();
            if (ok) {
                static_cast<QDialog*>(modal)->accept();
            } else {
                static_cast<QDialog*>(modal)->reject();
            }
        });
        const std::optional<TFontChoice> chosen = ChooseFontAndColor(&form, TFontChoice{arial, QColor(Qt::blue)});
        // The dialog shows the family the system resolves the name to, while the accepted choice
        // below keeps the name the text asked for.
        EXPECT_EQ(opened.family(), QFontInfo(arial).family());
        EXPECT_EQ(opened.pointSize(), 10);
        EXPECT_TRUE(opened.bold());
        ASSERT_EQ(chosen.has_value(), ok);
        // A rejected dialog gives no value, so there is nothing to dereference below.
        if (!ok) continue;
        // Unchanged, it comes back under the text's own name.
        EXPECT_EQ(chosen->Font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(chosen->Font.pointSize(), 10);
        EXPECT_EQ(chosen->Color, QColor(Qt::blue));
    }
}

TEST_F(DescriptionFormTest, BackgroundColourOfTheWholeText) {
    form.ChooseColor = [](const QColor& initial) -> std::optional<QColor> {
        EXPECT_EQ(initial, QColor(Qt::white));
        return QColor(255, 255, 192);
    };
    Click("SBColor");
    // The number holds blue in the high byte and red in the low one: red 255, green 255, blue 192
    // give 0xC0FFFF, whereas the usual RRGGBB order would give 0xFFFFC0.
    EXPECT_EQ(form.BackgroundColor(), 0xC0FFFF);
    EXPECT_EQ(Memo()->palette().color(QPalette::Base), QColor(255, 255, 192));
    // An empty answer is a cancelled dialog and must leave the colour set before.
    form.ChooseColor = [](const QColor&) { return std::optional<QColor>(); };
    Click("SBColor");
    EXPECT_EQ(form.BackgroundColor(), 0xC0FFFF);
}

TEST_F(DescriptionFormTest, UndoIsEnabledExactlyWhenTheTextCanUndo) {
    EXPECT_FALSE(Button("SBUndo")->isEnabled());
    Type("notes");
    EXPECT_TRUE(Button("SBUndo")->isEnabled());
    Click("SBNew");
    EXPECT_TRUE(Memo()->document()->isEmpty());
    Click("SBUndo");  // "New" is an edit like any other: nothing is lost
    // A single click brings the whole word back, so clearing the text counts as one undo step.
    EXPECT_EQ(Memo()->toPlainText(), "notes");
    while (Memo()->document()->isUndoAvailable()) Click("SBUndo");
    // How many steps typing makes is left open: the loop above clicks until the document has none,
    // and the button must then be disabled.
    EXPECT_FALSE(Button("SBUndo")->isEnabled());
}

TEST_F(DescriptionFormTest, ContextMenuItemsFollowSelectionAndClipboard) {
    QMenu* menu = form.PopupMenu();
    QStringList captions;
    // Separators are written as "-", so one comparison checks the captions, their order and the
    // grouping.
    for (QAction* action : menu->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions, QStringList({"Cut", "Copy", "Paste", "-", "Clear", "Select all"}));

    Type("some text");
    for (const char* item : {"MICut", "MICopy", "MIClear"}) EXPECT_FALSE(MenuItem(item)->isEnabled()) << item;
    // These three items follow the selection at once, with no need for the menu to be about to
    // show.
    Select(0, 4);
    for (const char* item : {"MICut", "MICopy", "MIClear"}) EXPECT_TRUE(MenuItem(item)->isEnabled()) << item;

    QApplication::clipboard()->clear();
    // Paste is brought up to date when the menu is about to show. Sending the signal by hand does
    // that without opening a popup.
    emit menu->aboutToShow();
    EXPECT_FALSE(MenuItem("MIPaste")->isEnabled());
    QApplication::clipboard()->setText("pasted");
    emit menu->aboutToShow();
    EXPECT_TRUE(MenuItem("MIPaste")->isEnabled());

    MenuItem("MIClear")->trigger();
    // Clear removes the selected "some" and not the whole text, so the space after it remains.
    EXPECT_EQ(Memo()->toPlainText(), " text");
    EXPECT_FALSE(MenuItem("MICopy")->isEnabled());
    MenuItem("MISelectAll")->trigger();
    EXPECT_EQ(Memo()->textCursor().selectedText(), " text");
}

TEST_F(DescriptionFormTest, ClosingOnlyHides) {
    // Attached before the window closes, as a spy records only the signals sent after it was made.
    QSignalSpy hidden(&form, &TDescriptionForm::hidden);
    Type("kept");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(hidden.count(), 1);
    form.show();  // the main window's button shows it again
    EXPECT_EQ(Memo()->toPlainText(), "kept");
}

TEST_F(DescriptionFormTest, StayOnTopKeepsVisibility) {
    form.SetStayOnTop(true);
    EXPECT_TRUE(form.StayOnTop());
    // Qt hides a widget whose window flags change, so a form that stays on top by such a flag has
    // to be shown again.
    EXPECT_TRUE(form.isVisible());
    form.SetStayOnTop(false);
    EXPECT_FALSE(form.StayOnTop());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(DescriptionFormTest, DocumentRoundTripWithoutAnyFile) {
    // The last two characters lie outside ASCII, so they also test how the text is encoded on its
    // way through the document.
    Type("Notes: caf\u00e9 \u20ac");
    Select(0, 6);
    Click("SBBold");
    Click("SBCenter");
    const std::vector<std::string> lines = form.DescriptionLines();
    ASSERT_FALSE(lines.empty());
    // A search from the back that may start only at position 0 is a test for a prefix.
    EXPECT_EQ(lines.front().rfind("{\\rtf1", 0), 0u);

    TSolarSystem engine;
    TDocument document;
    document.Description = lines;
    TSolarSystem other;
    // The bytes go straight from the writer to the reader in memory. The load is given a second
    // engine, so that nothing can be left over from the first.
    const TLoadResult loaded = LoadDocumentBytes(DocumentBytes(engine, document), "scene.sky", other, "");
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded);

    TDescriptionForm reader;
    // Gives the reader old text and an undo history, so the checks below show that loading
    // replaces the one and drops the other.
    QTest::keyClicks(reader.Memo(), "typed before the load");
    reader.SetDescriptionLines(loaded.Document.Description);
    EXPECT_FALSE(reader.findChild<QToolButton*>("SBUndo")->isEnabled());  // a load is no edit to take back
    const QTextDocument& text = *reader.Memo()->document();
    EXPECT_EQ(text.toPlainText(), "Notes: caf\u00e9 \u20ac");
    EXPECT_EQ(text.begin().blockFormat().alignment(), Qt::AlignHCenter);
    QTextCursor at(reader.Memo()->document());
    // A cursor at 2 reads character 1, inside the bold "Notes:". The one at 9 reads character 8,
    // the "a" of the next word, which is not bold.
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(9);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    // Writing the loaded text again must give the very same lines, so saving and loading
    // repeatedly does not change a description.
    EXPECT_EQ(reader.DescriptionLines(), lines);
}

TEST_F(DescriptionFormTest, EmptyDescriptionIsAFewLinesAndReadsBackEmpty) {
    // An empty text still writes a short frame of two to four lines, so the number of lines does
    // not tell whether a description is empty.
    const std::vector<std::string> lines = form.DescriptionLines();
    EXPECT_GE(lines.size(), 2u);
    EXPECT_LE(lines.size(), 4u);
    // Without old text in the window, the check for an empty document would pass even if the lines
    // were ignored.
    Type("old text");
    form.SetDescriptionLines(lines);
    EXPECT_TRUE(Memo()->document()->isEmpty());
    form.SetDescriptionLines({"plain words"});  // not RTF: plain text
    EXPECT_EQ(Memo()->toPlainText(), "plain words");
}

TEST_F(DescriptionFormTest, LoadFromFileShowsAnExistingFile) {
    // Starts from a hidden window, so that its being visible later is the work of the load.
    form.ClearAndHide();
    EXPECT_FALSE(form.isVisible());
    const auto rtf = folder / "scene.rtf";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(rtf, std::ios::binary) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 from {\\b file}\\par}";
    form.LoadFromFile(rtf.string());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Memo()->toPlainText(), "from file");
    form.ClearAndHide();
    // Text left in the hidden window: a load of a missing file must empty it as well as keep the
    // window hidden, or the old description would seem to belong to the new scene.
    Type("stale");
    form.LoadFromFile((folder / "none.rtf").string());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Memo()->document()->isEmpty());
}

}  // namespace
}  // namespace kestrane
