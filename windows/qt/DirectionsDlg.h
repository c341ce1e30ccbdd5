#pragma once
// "User defined lines": the list of user-defined lines as a one-column grid
// of owner-drawn rows (the line's ends and a box in its colour), with "Add",
// "Remove", "Edit", "Clear", "OK" and "Cancel". It works on a copy of the
// lines (TUserLinesEditor); the main window copies them back on "OK"
// (EditUserLines in windows/DialogSteps.h).

#include <QDialog>
#include <memory>

#include "windows/DialogSteps.h"
#include "windows/UserLines.h"

class QPushButton;
class QTableWidget;

namespace kestrane {

class TDirectionDlg;
class TLineEditor;

class TDirectionsDlg : public QDialog, public TUserLinesDialog {
    Q_OBJECT
public:
    explicit TDirectionsDlg(QWidget* parent = nullptr);
    ~TDirectionsDlg() override;

    void SetLines(const TDirectionList& lines) override;
    bool Execute() override;
    const TDirectionList& Lines() const override { return editor_.Lines(); }

    // What edits a single line: the dialog's own "Define a line" unless set
    // (a test answers in its place). Not owned; nullptr restores its own.
    void SetLineEditor(TLineEditor* editor);
    TDirectionDlg& LineDialog() const { return *lineDialog_; }

private:
    void Add();
    void Edit();
    void Remove();
    void Clear();
    // The grid and the buttons from the editor's state.
    void Update();

    TUserLinesEditor editor_;
    QTableWidget* grid_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* clear_;
    // A window of its own, centred on the screen.
    std::unique_ptr<TDirectionDlg> lineDialog_;
    TLineEditor* lineEditor_;
};

}  // namespace kestrane
