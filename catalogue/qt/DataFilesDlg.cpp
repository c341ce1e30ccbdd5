/*
 * Lets the user choose a table of a database folder, and create, delete or index tables there.
 * files_ holds the folder, the names and the selection, and the list widget mirrors it: an action
 * changes files_ first, then Fill rebuilds the list and UpdateButtons follows the selection. The
 * action buttons run inside GuardedSlot. The folder and name questions and the program start go
 * through function members, which UseStandardQuestions sets.
 */
#include "catalogue/qt/DataFilesDlg.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include "catalogue/CatalogueTable.h"
#include "catalogue/qt/CreateIdxForm.h"
#include "catalogue/qt/TableNameDlg.h"
#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// The parent owns the button and deletes it.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

}  // namespace

TDataFilesDlg::TDataFilesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("DataFilesDlg");
    setWindowTitle("Select data file");
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* label = new QLabel("Available data files:", this);
    list_ = new QListWidget(this);
    list_->setObjectName("LBFiles");
    list_->setAccessibleName("Available data files:");
    label->setBuddy(list_);
    ok_ = Button(this, "OKBtn", "OK");
    ok_->setDefault(true);
    auto* cancel = Button(this, "CancelBtn", "Cancel");
    auto* create = Button(this, "BCreate", "Create new file");
    delete_ = Button(this, "BDelete", "Delete file");
    rebuild_ = Button(this, "BRebuild", "Rebuild indices");
    auto* import = Button(this, "BImport", "Start import module");
    auto* refresh = Button(this, "BRefresh", "Refresh list");
    auto* path = Button(this, "BPath", "Database path");
    layout->addWidget(label, 0, 0);
    // The list spans eight rows to stand beside the eight buttons in rows 1 to 8; change the span
    // along with the number of buttons.
    layout->addWidget(list_, 1, 0, 8, 1);
    int row = 1;
    for (QPushButton* b : {ok_, cancel, create, delete_, rebuild_, import, refresh, path})
        layout->addWidget(b, row++, 1);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, GuardedSlot([this] { CreateFile(); }));
    connect(delete_, &QPushButton::clicked, this, GuardedSlot([this] { DeleteFile(); }));
    connect(rebuild_, &QPushButton::clicked, this, GuardedSlot([this] { RebuildIndexes(); }));
    connect(import, &QPushButton::clicked, this, GuardedSlot([this] { StartImporter(); }));
    connect(refresh, &QPushButton::clicked, this, GuardedSlot([this] {
                files_.Refresh();
                Fill();
            }));
    connect(path, &QPushButton::clicked, this, GuardedSlot([this] { ChooseDatabase(); }));
    connect(list_, &QListWidget::currentRowChanged, this, [this](int entry) {
        // Nothing to do when the list only reports the selection that files_ already has.
        if (entry == files_.Selected()) return;
        files_.Select(entry);
        UpdateButtons();
    });
    // A double click accepts like "OK"; on no entry it is ignored.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (files_.EntryChosen()) accept();
    });

    // Must happen before a button can be clicked, because the slots call these functions without
    // checking that they are set.
    UseStandardQuestions();
    UpdateButtons();
}

void TDataFilesDlg::UseStandardQuestions() {
    chooseFolder_ = [](QWidget* owner, const std::string& start) {
        // A cancelled folder dialog gives an empty text, which ChooseDatabase takes as no change.
        return ToStdString(QFileDialog::getExistingDirectory(owner, "Database path", ToQString(start)));
    };
    startProgram_ = [](const std::string& program, const std::vector<std::string>& args) {
        QStringList list;
        for (const std::string& a : args) list << ToQString(a);
        // The program runs detached and is not waited for; true says only that it started.
        return QProcess::startDetached(ToQString(program), list);
    };
    askName_ = [](QWidget* owner) -> std::optional<std::string> {
        TTableNameDlg dialog(owner);
        // No value means cancelled, which keeps that case apart from any name that was entered.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.TableName();
    };
}

TPrompter& TDataFilesDlg::Prompter() {
    // A prompter set on the dialog goes first; otherwise the error boundary's one is used.
    return prompter_ ? *prompter_ : ErrorPrompter();
}

std::string TDataFilesDlg::ImporterPath() {
    // The importer is looked for beside the running program, whatever the working directory is.
    return ToStdString(QCoreApplication::applicationDirPath() + "/elemimport");
}

void TDataFilesDlg::SetDatabase(const std::string& folder) {
    files_.SetDatabase(folder);
    Fill();
}

void TDataFilesDlg::SetTable(const std::string& name) {
    files_.SetTable(name);
    Fill();
}

void TDataFilesDlg::Fill() {
    // Clearing and refilling the list can emit currentRowChanged, whose slot would write the
    // passing row into files_ before its selection is read below.
    const QSignalBlocker Quiet(list_);
    list_->clear();
    for (const std::string& name : files_.Names()) list_->addItem(ToQString(name));
    list_->setCurrentRow(files_.Selected());
    if (files_.Selected() < 0) list_->clearSelection();
    // Called directly because the blocked signal cannot do it.
    UpdateButtons();
}

void TDataFilesDlg::UpdateButtons() {
    const bool chosen = files_.EntryChosen();
    ok_->setEnabled(chosen);
    delete_->setEnabled(chosen);
    rebuild_->setEnabled(chosen);
}

void TDataFilesDlg::CreateFile() {
    const std::optional<std::string> name = askName_(this);
    if (!name) return;
    // The list is rebuilt only when Create reports success; otherwise it stays as it was.
    if (files_.Create(*name)) Fill();
}

void TDataFilesDlg::DeleteFile() {
    // The prompter is handed on so that DeleteChosen can speak to the user; false leaves the list
    // as it is.
    if (files_.DeleteChosen(Prompter())) Fill();
}

void TDataFilesDlg::RebuildIndexes() {
    if (!files_.EntryChosen()) return;
    TCatalogueTable table;
    table.SetDatabase(files_.Database());
    table.SetTableName(files_.TableName());
    table.Open(TOpenMode::Shared);
    // Returns only after the helper thread has been joined, so the table is no longer in use there
    // when it is closed. An error raised here goes on to the slot's guard.
    TCreateIdxForm::BuildIndexes(this, table);
    table.Close();
}

void TDataFilesDlg::StartImporter() {
    // An argument list, not a command line: the folder reaches the importer as it is.
    if (!startProgram_(ImporterPath(), {files_.Database()}))
        Prompter().Error("The import module '" + ImporterPath() + "' could not be started.");
}

void TDataFilesDlg::ChooseDatabase() {
    const std::string folder = chooseFolder_(this, files_.Database());
    // Goes through SetDatabase, so the list shows the new folder's tables at once.
    if (!folder.empty()) SetDatabase(folder);
}

}  // namespace kestrane
