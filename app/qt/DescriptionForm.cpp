/*
 * Builds the description editor and moves its text between the screen, RTF lines and files. Tool
 * buttons and menu items act on the one QTextEdit, mostly through its cursor or current character
 * format, so edits join its undo history. Loading from a file or from document lines meets in
 * LoadBytes, which works on code page 1252 bytes, while the lines exchanged with a document are
 * UTF-8. The background colour lives in the widget's palette and in background_, apart from the
 * text.
 */
#include "app/qt/DescriptionForm.h"

#include <QColorDialog>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Document.h"
#include "app/Rtf.h"
#include "app/qt/EditorIcons.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/CodePage1252.h"
#include "foundation/FileBytes.h"
#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

namespace {

// Copies the bytes one for one; nothing is decoded before LoadBytes.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// $00BBGGRR of an RGB colour.
TColor ToTColor(const QColor& color) {
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, which is $000080FF.
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

}  // namespace

TDescriptionForm::TDescriptionForm(QWidget* parent) : TCompanionForm(parent, Qt::Window) {
    setObjectName(QStringLiteral("DescriptionForm"));
    setWindowTitle(QStringLiteral("File description"));
    // Left open, this window does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(635, 130, 335, 292);

    memo_ = new QTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setAccessibleName(QStringLiteral("File description"));
    memo_->setAcceptRichText(true);
    memo_->setTabChangesFocus(false);  // the Tab key types a tab
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);  // 13 pixels high on a 96-dpi screen
    memo_->document()->setDefaultFont(font);
    // Needs memo_, whose palette it changes; it also keeps background_ and the palette equal from
    // the start.
    SetBackgroundColor(clWhite);

    ChooseFont = [this](const TFontChoice& initial) { return ChooseFontAndColor(this, initial); };
    ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("Background color"),
                                                     QColorDialog::DontUseNativeDialog);
        // QColorDialog returns an invalid colour when the user cancels.
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(16, 16));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(memo_, 1);

    // Both calls connect to memo_, so the editor has to exist by now.
    FillToolBar(toolBar);
    BuildPopupMenu();
}

void TDescriptionForm::FillToolBar(QToolBar* toolBar) {
    const auto add = [&](const char* name, const char* hint, TEditorIcon icon, std::function<void()> effect) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(hint));
        button->setAccessibleName(QString::fromLatin1(hint));
        button->setIcon(EditorIcon(icon));
        button->setAutoRaise(true);
        button->setFixedSize(25, 22);
        button->setFocusPolicy(Qt::NoFocus);  // the text keeps the focus and its selection
        connect(button, &QToolButton::clicked, this, GuardedSlot(std::move(effect)));
        toolBar->addWidget(button);
        return button;
    };
    add("SBNew", "New", TEditorIcon::New, [this] { NewText(); });
    add("SBLeftAlign", "Align left", TEditorIcon::AlignLeft, [this] { memo_->setAlignment(Qt::AlignLeft); });
    add("SBCenter", "center", TEditorIcon::Center, [this] { memo_->setAlignment(Qt::AlignHCenter); });
    add("SBRightAlign", "Align right", TEditorIcon::AlignRight, [this] { memo_->setAlignment(Qt::AlignRight); });
    add("SBBold", "Bold", TEditorIcon::Bold, [this] { ToggleBold(); });
    add("SBItalic", "Italic", TEditorIcon::Italic, [this] { ToggleItalic(); });
    add("SBFont", "Select font", TEditorIcon::Font, [this] { SelectFont(); });
    add("SBNumbering", "Numbering", TEditorIcon::Numbering, [this] { ToggleNumbering(); });
    add("SBColor", "Background color", TEditorIcon::Color, [this] { SelectBackground(); });
    QToolButton* undo = add("SBUndo", "Undo", TEditorIcon::Undo, [this] { memo_->undo(); });
    // undoAvailable is emitted on a change of state, so the button must start in the state of an
    // empty history.
    undo->setEnabled(false);
    connect(memo_, &QTextEdit::undoAvailable, undo, &QToolButton::setEnabled);
}

void TDescriptionForm::BuildPopupMenu() {
    // Created first, because AddMenuItem appends to popup_.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu"));
    cut_ = AddMenuItem("MICut", "Cut", [this] { memo_->cut(); });
    copy_ = AddMenuItem("MICopy", "Copy", [this] { memo_->copy(); });
    paste_ = AddMenuItem("MIPaste", "Paste", [this] { memo_->paste(); });
    popup_->addSeparator();
    // Removes the selection without touching the clipboard, unlike Cut.
    clear_ = AddMenuItem("MIClear", "Clear", [this] { memo_->textCursor().removeSelectedText(); });
    AddMenuItem("MISelectAll", "Select all", [this] { memo_->selectAll(); });
    // copyAvailable reports changes of the selection; at the start there is none, so these three
    // begin disabled.
    for (QAction* action : {cut_, copy_, clear_}) {
        action->setEnabled(false);
        connect(memo_, &QTextEdit::copyAvailable, action, &QAction::setEnabled);
    }
    // The clipboard can change at any time, in other programs too, so Paste is decided each time
    // the menu opens.
    connect(popup_, &QMenu::aboutToShow, this, [this] { paste_->setEnabled(memo_->canPaste()); });
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo_, &QTextEdit::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(memo_->viewport()->mapToGlobal(at)); });
}

QAction* TDescriptionForm::AddMenuItem(const char* name, const char* caption, const std::function<void()>& effect) {
    QAction* action = popup_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, GuardedSlot(effect));
    return action;
}

void TDescriptionForm::ClearAndHide() {
    // Unlike NewText, this also drops the undo history, so the previous document's text cannot
    // come back through Undo.
    memo_->clear();
    hide();
}

void TDescriptionForm::LoadFromFile(const std::string& fileName) {
    std::error_code error;
    // The error_code form does not throw: a path that cannot be examined counts as a missing file.
    // In that case the text is emptied, but the window is neither shown nor hidden.
    if (std::filesystem::is_regular_file(fileName, error)) {
        LoadBytes(Text(ReadFileBytes(fileName)));
        show();
    } else {
        memo_->clear();
    }
    memo_->viewport()->update();
}

std::vector<std::string> TDescriptionForm::DescriptionLines() const {
    // The RTF is handled as code page 1252 bytes and becomes UTF-8 for the document;
    // SetDescriptionLines goes the opposite way.
    return SplitLines(Cp1252ToUtf8(WriteRtf(*memo_->document())));
}

void TDescriptionForm::SetDescriptionLines(const std::vector<std::string>& lines) {
    std::string bytes;
    std::size_t size = 0;
    // The two extra bytes are for the line end. Sizes are counted in UTF-8, which takes at least
    // as many bytes per character as code page 1252: "né" reserves 3 + 2 = 5 bytes and uses 4.
    for (const std::string& line : lines) size += line.size() + 2;
    bytes.reserve(size);
    for (const std::string& line : lines) bytes.append(Utf8ToCp1252(line)).append("\r\n");
    LoadBytes(bytes);
}

void TDescriptionForm::LoadBytes(const std::string& bytes) {
    ReadRtfOrPlainText(bytes, *memo_->document());
    // The loaded text is shown from its beginning.
    memo_->moveCursor(QTextCursor::Start);
}

void TDescriptionForm::SetBackgroundColor(TColor color) {
    background_ = color;
    QPalette palette = memo_->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    memo_->setPalette(palette);
}

QTextCharFormat TDescriptionForm::SelectionFormat() const {
    QTextCursor cursor = memo_->textCursor();
    // charFormat describes the character before the cursor. For a selection from 5 to 9 the cursor
    // goes to 6 and so reports character 5; left at 5, it would report the character in front of
    // the selection. The cursor is a copy, so the user's selection stays.
    if (cursor.hasSelection()) cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// The text is emptied in one step that "Undo" takes back.
void TDescriptionForm::NewText() {
    QTextCursor cursor(memo_->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Removing the text leaves one empty paragraph, which may still be a list item. It leaves the
    // list before its format is reset, so new text starts without a bullet or an alignment.
    if (QTextList* list = cursor.currentList()) list->remove(cursor.block());
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.endEditBlock();
}

void TDescriptionForm::ToggleBold() {
    QTextCharFormat format;
    // The first character decides for the whole selection: if it is semi-bold or heavier,
    // everything turns normal, otherwise everything turns bold. The merge changes the weight alone
    // and keeps fonts, sizes and colours as they are.
    format.setFontWeight(SelectionFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    memo_->mergeCurrentCharFormat(format);
}

void TDescriptionForm::ToggleItalic() {
    QTextCharFormat format;
    format.setFontItalic(!SelectionFormat().fontItalic());
    memo_->mergeCurrentCharFormat(format);
}

void TDescriptionForm::SelectFont() {
    const QTextCharFormat current = SelectionFormat();
    TFontChoice initial;
    // A character format may name just some font attributes; the missing ones come from the
    // document's default font, so the dialog opens with a complete font.
    initial.Font = current.font().resolve(memo_->document()->defaultFont());
    // Text without a colour of its own is drawn in the palette's text colour, so that is the one
    // offered.
    initial.Color = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color()
                                                                      : memo_->palette().color(QPalette::Text);
    const std::optional<TFontChoice> chosen = ChooseFont(initial);
    if (!chosen) return;
    QTextCharFormat format;
    // Every font property is set, so a selection of mixed fonts becomes uniform.
    format.setFont(chosen->Font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(chosen->Color);
    memo_->mergeCurrentCharFormat(format);
}

// Bullets on for every paragraph of the selection, or off when the current
// paragraph has them.
void TDescriptionForm::ToggleNumbering() {
    QTextCursor cursor = memo_->textCursor();
    // The edit block makes the change one Undo step, however many paragraphs it covers.
    cursor.beginEditBlock();
    // The current paragraph is the one holding the cursor's position, which is the end the user
    // moved last and may be either end of the selection.
    if (cursor.currentList() == nullptr) {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        cursor.createList(bullets);
    } else {
        const QTextBlock last = memo_->document()->findBlock(cursor.selectionEnd());
        // Goes from the paragraph of the selection's start to that of its end, both included;
        // without a selection the two are the same and the loop runs once. Paragraphs outside a
        // list also get indent 0.
        for (QTextBlock block = memo_->document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList* list = block.textList()) list->remove(block);
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);  // the list's indent, which leaving it would keep
            at.setBlockFormat(format);
            if (block == last) break;
        }
    }
    cursor.endEditBlock();
}

void TDescriptionForm::SelectBackground() {
    // Cancelling gives no value and leaves the colour alone.
    if (const std::optional<QColor> chosen = ChooseColor(ToQColor(background_))) SetBackgroundColor(ToTColor(*chosen));
}

}  // namespace kestrane
