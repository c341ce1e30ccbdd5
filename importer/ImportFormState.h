#pragma once
// The state and rules of the importer's window "import data", without
// widgets: the definition being edited, "last.imd" when the window opens and
// closes, definition files, where a relative input file is found, the checks
// that ask the user before a run, the run's counters and how it ended, and
// the question when the window closes during a run.
//
// The window makes one call here per user action and redraws from the state
// when the listener tells it what changed. Questions go through the prompter
// and the run through a worker, so every rule runs in a test without a
// display, a thread or a person.

#include <cstddef>
#include <string>

#include "foundation/ProgramFolders.h"
#include "foundation/Prompter.h"
#include "importer/ImportDefinition.h"
#include "importer/ImportRun.h"

namespace kestrane {

// The definition the window shows when it opens and saves when it closes.
inline constexpr const char* LastDefinitionFileName = "last.imd";

class TImportWorker;

// What the window shows again after a change.
class TImportFormListener {
public:
    virtual ~TImportFormListener() = default;
    // Every control shows the definition as entered, rows and the fixed
    // epoch enabled by the enabling rules, and the built-in definition chosen.
    virtual void DefinitionChanged() {}
    virtual void CountersChanged() {}
    // The line under the counters (hidden when empty).
    virtual void StatusChanged() {}
    // A run started or ended: "start" is enabled while none goes on.
    virtual void RunningChanged() {}
    // The run refused the fixed epoch: its edit takes the focus.
    virtual void FixedEpochRejected() {}
    // The run has ended (imported, refused, stopped or failed).
    virtual void RunEnded() {}
};

class TImportFormState {
public:
    // `database` receives the tables; "last.imd" is read and written through
    // `folders` (beside the program, or in the user's data folder when the
    // program folder cannot be written); the program folder is where the
    // definition dialogs start and where a relative input file is found
    // before any definition file was used.
    TImportFormState(std::string database, TProgramFolders folders, TPrompter& prompter, TImportWorker& worker);
    TImportFormState(const TImportFormState&) = delete;
    TImportFormState& operator=(const TImportFormState&) = delete;

    void SetListener(TImportFormListener* listener) { listener_ = listener; }
    void SetPrompter(TPrompter& prompter) { prompter_ = &prompter; }

    const std::string& Database() const { return database_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    // The definition file last opened or saved; empty before the first.
    const std::string& DefinitionFile() const { return definitionFile_; }

    // --- the definition ----------------------------------------------------
    // The definition as entered (names untrimmed): what the controls show.
    const TImportDefinition& Entered() const { return entered_; }
    // The definition to run and save: input file and table name trimmed.
    TImportDefinition Definition() const;
    // Takes every value of `def`, numbers clipped to the controls' ranges
    // and enumerations outside their lists set to their first entry.
    void SetDefinition(const TImportDefinition& def);
    void SetInputFile(const std::string& text);
    void SetTableName(const std::string& text);
    void SetFieldStart(TImportField field, int start);
    void SetFieldLength(TImportField field, int length);
    void SetSemiMajorAxisSource(TSemiMajorAxisSource source);
    void SetPerihelionSource(TPerihelionSource source);
    void SetMeanAnomalySource(TMeanAnomalySource source);
    void SetDateFormat(TDateFormat format);
    void SetFixedEpochText(const std::string& text);
    void SetMaxRecordCount(int count);
    void SetMPCClassification(bool on);
    void SetHasReference(bool on);
    void SetHasComputer(bool on);
    // Takes the built-in definition `index` of ImportPresets(); the input
    // file stays as entered. An index beyond the list does nothing.
    void ApplyPreset(std::size_t index);
    // The built-in definition last taken, counted from 1; 0 before any.
    std::size_t ChosenPreset() const { return chosenPreset_; }

    // --- files ---------------------------------------------------------------
    // The input file's dialog returned `name` (empty when cancelled): it
    // becomes the input file; the input file is trimmed either way.
    void ChooseInputFile(const std::string& name);
    // Loads the definition file `name` over the definition (see
    // LoadImportDefinition); empty (a cancelled dialog) does nothing.
    void OpenDefinitionFile(const std::string& name);
    // Saves the definition as `name`, with ".imd" added when it has no
    // extension; empty does nothing.
    void SaveDefinitionFile(std::string name);

    // --- the window opens and closes ----------------------------------------
    // The window is shown: the counters start again from zero and
    // "last.imd" is loaded over the definition when it exists.
    void Show();
    // The window is asked to close. While a run goes on the user is asked
    // whether to stop it (once per close; never after CloseWithoutAsking);
    // false keeps the window open. Otherwise a run still going is stopped
    // (its table is thrown away) and "last.imd" is written, once per showing;
    // a file that cannot be written is reported and the window closes all
    // the same.
    bool Close();
    // The next Close asks nothing: a logout or a termination signal leaves
    // no one to answer.
    void CloseWithoutAsking() { askOnClose_ = false; }

    // --- the run -------------------------------------------------------------
    // "start": the checks that ask the user (input file, table name, an
    // existing table), in the order of the run, then the run on the worker.
    // Nothing happens while a run goes on.
    void StartImport();
    bool Running() const;
    // The relative input file taken from the folder of the definition file
    // last opened or saved, else from the program's folder.
    std::string InputPath() const;
    // From the worker: counters on the way, the end, or an error of the run.
    void Counted(const TImportCounters& counters);
    void RunEnded(const TImportResult& result);
    void RunFailed(const std::string& message);

    const TImportCounters& Counters() const { return counters_; }
    // How the last run ended when the counters do not say it; empty otherwise.
    const std::string& Status() const { return status_; }

private:
    void DefinitionEdited();
    void SetStatus(std::string text);
    template <typename F>
    void Notify(F f) {
        if (listener_) (listener_->*f)();
    }

    std::string database_;
    TProgramFolders folders_;
    std::string programFolder_;
    TPrompter* prompter_;
    TImportWorker& worker_;
    TImportFormListener* listener_ = nullptr;
    TImportDefinition entered_;
    std::size_t chosenPreset_ = 0;
    std::string definitionFile_;
    TImportCounters counters_;
    std::string status_;
    bool saved_ = false;      // "last.imd" written on this close
    bool askOnClose_ = true;  // false once the user or a signal agreed to stop a run
};

}  // namespace kestrane
