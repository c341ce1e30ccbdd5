#pragma once
// "Select data file": the tables of the database folder; creating, deleting
// and indexing tables, starting the element importer, choosing the folder.
// The main window's "Data file" and the selection window's "Data &file" call
// SetDatabase and SetTable, exec() the dialog and, on "OK", take Database()
// and TableName().

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/DataFiles.h"

class QListWidget;
class QPushButton;

namespace kestrane {

class TPrompter;

class TDataFilesDlg : public QDialog {
    Q_OBJECT
public:
    // Asks for a folder starting at the one given; empty when cancelled.
    using TFolderChooser = std::function<std::string(QWidget* parent, const std::string& start)>;
    // Starts a program with the arguments given without waiting; false when it cannot start.
    using TProgramStarter = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;
    // Asks for the name of a new table; nothing when cancelled.
    using TNameAsker = std::function<std::optional<std::string>(QWidget* parent)>;

    explicit TDataFilesDlg(QWidget* parent = nullptr);

    void SetDatabase(const std::string& folder);
    void SetTable(const std::string& name);
    const std::string& Database() const { return files_.Database(); }
    const std::string& TableName() const { return files_.TableName(); }

    // Replaces the folder dialog, the program start, the name dialog or the
    // questions (tests; the defaults are the real ones).
    void SetFolderChooser(TFolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void SetProgramStarter(TProgramStarter starter) { startProgram_ = std::move(starter); }
    void SetNameAsker(TNameAsker asker) { askName_ = std::move(asker); }
    void SetPrompter(TPrompter* prompter) { prompter_ = prompter; }

    // The element importer beside this program.
    static std::string ImporterPath();

private:
    // The folder dialog, the program start and the table name box that the
    // dialog uses unless a test answers instead.
    void UseStandardQuestions();
    void Fill();
    void UpdateButtons();
    void CreateFile();
    void DeleteFile();
    void RebuildIndexes();
    void StartImporter();
    void ChooseDatabase();
    TPrompter& Prompter();

    TDataFiles files_;
    QListWidget* list_;
    QPushButton *ok_, *delete_, *rebuild_;
    TFolderChooser chooseFolder_;
    TProgramStarter startProgram_;
    TNameAsker askName_;
    TPrompter* prompter_ = nullptr;
};

}  // namespace kestrane
