#pragma once
// "import data": the element importer's window. Its controls edit the
// definition held by importer/ImportFormState, which also loads and saves
// definition files and "last.imd", asks before a run and when closing during
// one, and keeps the counters; the window shows what the state reports and
// runs the import off its own thread.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "foundation/ProgramFolders.h"
#include "importer/ImportDefinition.h"
#include "importer/ImportFormState.h"
#include "importer/ImportRun.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kestrane {

class TImportRunner;
class TPrompter;

class TASCIIImportForm : public QDialog, private TImportFormListener {
    Q_OBJECT
public:
    enum class TFileKind { Input, OpenDefinition, SaveDefinition };
    // Asks for a file name; empty when cancelled. `proposed` is the name to offer.
    using TFileChooser = std::function<std::string(QWidget* parent, TFileKind kind, const std::string& folder,
                                                   const std::string& proposed)>;

    // `database` receives the tables; "last.imd" is read and written through
    // `folders` (see TImportFormState).
    TASCIIImportForm(std::string database, TProgramFolders folders, QWidget* parent = nullptr);
    ~TASCIIImportForm() override;

    // The definition as the controls hold it (names trimmed).
    TImportDefinition Definition() const { return state_.Definition(); }
    // Sets every control from the definition and applies the enabling rules.
    void SetDefinition(const TImportDefinition& def) { state_.SetDefinition(def); }
    const TImportCounters& Counters() const { return state_.Counters(); }
    const std::string& Database() const { return state_.Database(); }
    bool Running() const { return state_.Running(); }

    void SetFileChooser(TFileChooser chooser) { chooseFile_ = std::move(chooser); }
    // nullptr: the error boundary's message boxes.
    void SetPrompter(TPrompter* prompter);

    // "start": the checks that ask the user, then the run on its thread.
    void StartImport() { state_.StartImport(); }
    // Takes the built-in definition `index` of ImportPresets() (the input
    // file stays as entered), as the preset choice does.
    void ApplyPreset(std::size_t index) { state_.ApplyPreset(index); }
    // Closes the window without asking, stopping a run still going (a
    // logout or a termination signal leaves no one to answer).
    void CloseWithoutAsking();

signals:
    // The run has ended (imported, refused, stopped or failed).
    void importEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // Building: each part of the window, top to bottom.
    void BuildControls();
    QGroupBox* BuildInputBox();
    QGroupBox* BuildTableBox();
    QGroupBox* BuildFieldsBox();
    QGroupBox* BuildOptionsBox();
    QLayout* BuildDateFormats(QWidget* box);
    QLayout* BuildPresetRow();
    QLayout* BuildButtonRow();
    // Wiring: every control to its one call into the state.
    void WireDefinitionControls();
    void WireCommands();
    void WireRunner();
    // Runs an edit of a control into the state, unless the control changed
    // because the window shows the state again.
    void Edit(const std::function<void()>& edit);

    // TImportFormListener: redraws from the state.
    void DefinitionChanged() override;
    void CountersChanged() override;
    void StatusChanged() override;
    void RunningChanged() override;
    void FixedEpochRejected() override;
    void RunEnded() override;
    void ShowTexts(const TImportDefinition& def);
    void ShowChoices(const TImportDefinition& def);
    void ShowEnabling(const TImportDefinition& def);

    TImportRunner* runner_;
    TImportFormState state_;
    TFileChooser chooseFile_;
    bool redrawing_ = false;  // the controls are being set from the state

    QLineEdit *inputFile_ = nullptr, *tableName_ = nullptr, *fixedEpoch_ = nullptr;
    QPushButton* browse_ = nullptr;
    std::array<QLabel*, ImportFieldCount> labels_{};
    std::array<QSpinBox*, ImportFieldCount> starts_{}, lengths_{};
    QCheckBox *classification_ = nullptr, *reference_ = nullptr, *computer_ = nullptr;
    QComboBox *axisSource_ = nullptr, *perihelionSource_ = nullptr, *meanSource_ = nullptr;
    QButtonGroup* dateFormatGroup_ = nullptr;
    std::array<QRadioButton*, 5> dateFormats_{};
    QSpinBox* maxRecords_ = nullptr;
    QPushButton *start_ = nullptr, *open_ = nullptr, *save_ = nullptr, *exit_ = nullptr;
    QComboBox* presets_ = nullptr;
    QLabel *processed_ = nullptr, *ignored_ = nullptr, *imported_ = nullptr;
    QLabel* status_ = nullptr;  // how the last run ended, when the counters do not say it
};

}  // namespace kestrane
