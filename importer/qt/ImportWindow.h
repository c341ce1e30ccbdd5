#pragma once
// "import data": the element importer's window. It holds an import
// definition in its controls, loads and saves definition files, keeps the
// last definition in "last.imd", and runs the import off its own thread
// with the counters shown as they go.

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ProgramFolders.h"
#include "importer/ImportDefinition.h"
#include "importer/ImportRun.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kestrane {

// The definition the window shows when it opens and saves when it closes.
inline constexpr const char* LastDefinitionFileName = "last.imd";

class TImportRunner;
class TPrompter;

class TASCIIImportForm : public QDialog {
    Q_OBJECT
public:
    enum class TFileKind { Input, OpenDefinition, SaveDefinition };
    // Asks for a file name; empty when cancelled. `proposed` is the name to offer.
    using TFileChooser = std::function<std::string(QWidget* parent, TFileKind kind, const std::string& folder,
                                                   const std::string& proposed)>;

    // `database` receives the tables; "last.imd" is read and written through
    // `folders` (beside the program, or in the user's data folder when the
    // program folder cannot be written); the program folder is where the
    // definition dialogs start.
    TASCIIImportForm(std::string database, TProgramFolders folders, QWidget* parent = nullptr);
    ~TASCIIImportForm() override;

    // The definition as the controls hold it (names trimmed).
    TImportDefinition Definition() const;
    // Sets every control from the definition and applies the enabling rules.
    void SetDefinition(const TImportDefinition& def);
    const TImportCounters& Counters() const { return Counters_; }
    const std::string& Database() const { return Database_; }
    bool Running() const;

    void SetFileChooser(TFileChooser chooser) { ChooseFile_ = std::move(chooser); }
    void SetPrompter(TPrompter* prompter) { Prompter_ = prompter; }

    // "start": the checks that ask the user, then the run on its thread.
    void StartImport();
    // Takes the built-in definition `index` of ImportPresets() (the input
    // file stays as entered), as the preset choice does.
    void ApplyPreset(std::size_t index);
    // Closes the window without asking, stopping a run still going (a
    // logout or a termination signal leaves no one to answer).
    void CloseWithoutAsking();

signals:
    // The run has ended (imported, refused, stopped or failed).
    void ImportEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void ApplyEnablingRules();
    void ShowCounters();
    void OpenDefinitionFile();
    void SaveDefinitionFile();
    void ChooseInputFile();
    void RunEnded(const TImportResult& result);
    // The line under the counters; hidden when empty.
    void ShowStatus(const std::string& text);
    void SaveLast();
    // While a run goes on: asks whether to stop it; false keeps the window open.
    bool MayClose();
    TPrompter& Prompter();

    std::string Database_;
    TProgramFolders Folders_;
    std::string ProgramFolder_;
    std::string DefinitionFile_;  // the last definition file used
    TImportCounters Counters_;
    bool Saved_ = false;      // "last.imd" written on this close
    bool AskOnClose_ = true;  // false once the user or a signal agreed to stop a run

    QLineEdit *InputFile_, *TableName_, *FixedEpoch_;
    std::array<QLabel*, ImportFieldCount> Labels_{};
    std::array<QSpinBox*, ImportFieldCount> Starts_{}, Lengths_{};
    QCheckBox *Classification_, *Reference_, *Computer_;
    QComboBox *AxisSource_, *PerihelionSource_, *MeanSource_;
    std::array<QRadioButton*, 5> DateFormats_{};
    QSpinBox* MaxRecords_;
    QPushButton *Start_, *Open_, *Save_;
    QComboBox* Presets_;
    // The CSV columns of the definition shown (no control holds them): set
    // by a preset or a definition file, kept until another one is taken.
    std::vector<std::string> CsvColumns_;
    QLabel *Processed_, *Ignored_, *Imported_;
    QLabel* Status_;  // how the last run ended, when the counters do not say it
    TImportRunner* Runner_;
    TFileChooser ChooseFile_;
    TPrompter* Prompter_ = nullptr;
};

}  // namespace kestrane
