#pragma once
// The description window "File description": a rich-text editor for the
// document's notes with ten tool buttons and a context menu. Closing it only
// hides it. The document reaches its text as lines of RTF, made and read in
// memory: no file lies between the text and the document, so two programs
// never mix their descriptions and a private document's text is never
// written anywhere else.

#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/FontColorDialog.h"
#include "engine/Canvas.h"
#include "foundation/qt/CompanionForm.h"

class QAction;
class QMenu;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

namespace kestrane {

class TDescriptionForm : public TCompanionForm {
    Q_OBJECT

public:
    explicit TDescriptionForm(QWidget* parent = nullptr);

    // --- what the main window and the document readers use ----------------
    // Empties the text and hides the window (before a document is read).
    void ClearAndHide();
    // When the file exists, loads it (RTF, else plain text) and shows the
    // window; otherwise empties the text. Raises EFileError when it exists
    // but cannot be read.
    void LoadFromFile(const std::string& fileName);
    // The description block of a document: the text as RTF, split into lines.
    std::vector<std::string> DescriptionLines() const;
    // Fills the text from a document's description block (RTF, else plain text).
    void SetDescriptionLines(const std::vector<std::string>& lines);

    // Background of the whole text (document W7, not part of the RTF).
    void SetBackgroundColor(TColor color);
    TColor BackgroundColor() const { return background_; }

    QTextEdit* Memo() const { return memo_; }
    QMenu* PopupMenu() const { return popup_; }

    // The font and colour dialogs; tests answer them instead of a person.
    std::function<std::optional<TFontChoice>(const TFontChoice& initial)> ChooseFont;
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;

private:
    // The editing buttons above the text.
    void FillToolBar(QToolBar* toolBar);
    // The text's context menu: cut, copy, paste, clear, select all.
    void BuildPopupMenu();
    QAction* AddMenuItem(const char* name, const char* caption, const std::function<void()>& effect);
    // The format of the selection's first character, or of the text typed next.
    QTextCharFormat SelectionFormat() const;

    void NewText();
    void ToggleBold();
    void ToggleItalic();
    void SelectFont();
    void ToggleNumbering();
    void SelectBackground();
    void LoadBytes(const std::string& bytes);

    TColor background_ = clWhite;
    QTextEdit* memo_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* clear_ = nullptr;
};

}  // namespace kestrane
