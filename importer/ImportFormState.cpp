/*
 * Holds what the import window works on, namely the entered definition, counters, status and the
 * course of a run, without drawing anything itself. Edits are brought into range, stored and
 * announced to the listeners. StartImport makes its checks, hands a request to the worker and
 * leaves; Counted, RunEnded and RunFailed bring the outcome back. Show resets the flags that Close
 * relies on, so it belongs before each new use of the window.
 */
#include "importer/ImportFormState.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "importer/ImportPresets.h"
#include "importer/ImportWorker.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;

// Names are taken without the white space around them, as typed into a field.
std::string Trimmed(const std::string& text) {
    constexpr const char* space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// An enumeration's value when it is one of the list's, else the first entry.
template <typename E>
E InList(E value, int first, int last) {
    // A date format of 9 becomes 1, JulianDate. The bounds given by the callers must follow the
    // enumeration when entries are added, or the new ones would be replaced by the first.
    const int k = static_cast<int>(value);
    return k >= first && k <= last ? value : static_cast<E>(first);
}

}  // namespace

// programFolder_ is computed from the member folders_, as the parameter has been moved from;
// folders_ must therefore be declared before it in the class. Prompter and worker are not owned
// and must outlive this object.
TImportFormState::TImportFormState(std::string database, TProgramFolders folders, TPrompter& prompter,
                                   TImportWorker& worker)
    : database_(std::move(database)),
      folders_(std::move(folders)),
      programFolder_(folders_.ProgramPath()),
      prompter_(&prompter),
      worker_(worker) {
    SetDefinition(TImportDefinition{});
}

// Trims a copy; entered_ keeps the names as typed. Runs and saved files take their definition from
// here.
TImportDefinition TImportFormState::Definition() const {
    TImportDefinition def = entered_;
    def.InputFile = Trimmed(def.InputFile);
    def.TableName = Trimmed(def.TableName);
    return def;
}

// Brings the whole definition into range and then notifies once, where a series of setter calls
// would notify for each value.
void TImportFormState::SetDefinition(const TImportDefinition& def) {
    entered_ = def;
    for (TFieldColumns& f : entered_.Fields) {
        f.Start = std::clamp(f.Start, 1, MaxFieldStart);
        f.Length = std::clamp(f.Length, 1, MaxFieldLength);
    }
    entered_.SemiMajorAxisSource = InList(def.SemiMajorAxisSource, 0, 2);
    entered_.PerihelionSource = InList(def.PerihelionSource, 0, 1);
    entered_.MeanAnomalySource = InList(def.MeanAnomalySource, 0, 1);
    entered_.DateFormat = InList(def.DateFormat, 1, 5);
    entered_.MaxRecordCount = std::clamp(def.MaxRecordCount, 1, MaxRecordLimit);
    DefinitionEdited();
}

void TImportFormState::DefinitionEdited() {
    Notify(&TImportFormListener::DefinitionChanged);
}

void TImportFormState::SetInputFile(const std::string& text) {
    entered_.InputFile = text;
    DefinitionEdited();
}

void TImportFormState::SetTableName(const std::string& text) {
    entered_.TableName = text;
    DefinitionEdited();
}

void TImportFormState::SetFieldStart(TImportField field, int start) {
    const auto k = static_cast<std::size_t>(field);
    // The cast turns a negative number into a huge one, so a single test refuses both ends,
    // ImportFieldCount included.
    if (k >= entered_.Fields.size()) return;
    entered_.Fields[k].Start = std::clamp(start, 1, MaxFieldStart);
    DefinitionEdited();
}

void TImportFormState::SetFieldLength(TImportField field, int length) {
    const auto k = static_cast<std::size_t>(field);
    if (k >= entered_.Fields.size()) return;
    entered_.Fields[k].Length = std::clamp(length, 1, MaxFieldLength);
    DefinitionEdited();
}

void TImportFormState::SetSemiMajorAxisSource(TSemiMajorAxisSource source) {
    entered_.SemiMajorAxisSource = InList(source, 0, 2);
    DefinitionEdited();
}

void TImportFormState::SetPerihelionSource(TPerihelionSource source) {
    entered_.PerihelionSource = InList(source, 0, 1);
    DefinitionEdited();
}

void TImportFormState::SetMeanAnomalySource(TMeanAnomalySource source) {
    entered_.MeanAnomalySource = InList(source, 0, 1);
    DefinitionEdited();
}

void TImportFormState::SetDateFormat(TDateFormat format) {
    entered_.DateFormat = InList(format, 1, 5);
    DefinitionEdited();
}

void TImportFormState::SetFixedEpochText(const std::string& text) {
    // Stored unchecked, even when it is no number; a run that finds it invalid ends with
    // InvalidEpoch, which RunEnded handles.
    entered_.FixedEpochText = text;
    DefinitionEdited();
}

void TImportFormState::SetMaxRecordCount(int count) {
    entered_.MaxRecordCount = std::clamp(count, 1, MaxRecordLimit);
    DefinitionEdited();
}

void TImportFormState::SetMPCClassification(bool on) {
    entered_.MPCClassification = on;
    DefinitionEdited();
}

void TImportFormState::SetHasReference(bool on) {
    entered_.HasReference = on;
    DefinitionEdited();
}

void TImportFormState::SetHasComputer(bool on) {
    entered_.HasComputer = on;
    DefinitionEdited();
}

void TImportFormState::ApplyPreset(std::size_t index) {
    if (index >= ImportPresets().size()) return;
    TImportDefinition def = ImportPresets()[index].Definition;
    // A preset replaces everything except the input file the user has entered.
    def.InputFile = Trimmed(entered_.InputFile);
    // Counted from 1, so the first preset is stored as 1. Set before SetDefinition, whose
    // notification lets listeners see the new choice.
    chosenPreset_ = index + 1;
    SetDefinition(def);
}

void TImportFormState::ChooseInputFile(const std::string& name) {
    // An empty name keeps the entered file and merely trims it.
    SetInputFile(Trimmed(name.empty() ? entered_.InputFile : name));
}

void TImportFormState::OpenDefinitionFile(const std::string& name) {
    if (name.empty()) return;
    // From now on a relative input name is resolved against this file's folder, see InputPath.
    definitionFile_ = name;
    // The current definition is the base, because flags missing in the file keep their present
    // state.
    TImportDefinition def = Definition();
    LoadImportDefinition(TIniFile(name), def);
    SetDefinition(def);
}

void TImportFormState::SaveDefinitionFile(std::string name) {
    if (name.empty()) return;
    // "mars" becomes "mars.imd", while "mars.txt" stays. The saved file also becomes the base for
    // relative input names.
    if (fs::path(name).extension().empty()) name += ".imd";
    definitionFile_ = name;
    SaveImportDefinition(name, Definition());
}

void TImportFormState::Show() {
    counters_ = {};
    saved_ = false;
    askOnClose_ = true;
    Notify(&TImportFormListener::CountersChanged);
    TImportDefinition def = Definition();
    const std::string last = folders_.ReadFile(LastDefinitionFileName);
    std::error_code ec;
    // Without a stored definition the current values stay. The file is not entered in
    // definitionFile_, so relative input names resolve as before.
    if (fs::is_regular_file(last, ec)) LoadImportDefinition(TIniFile(last), def);
    SetDefinition(def);
}

// False means that the user chose to let the run go on, and the window must stay open. Once
// closed, further calls return true without saving again, until Show resets saved_.
bool TImportFormState::Close() {
    if (worker_.Running() && askOnClose_) {
        if (!prompter_->Confirm("An import is running. Stop it and close the window?\r\n"
                                "The table being built is thrown away; an older table of the name stays."))
            return false;
        askOnClose_ = false;
    }
    if (saved_) return true;
    // Set before the stop and the notification, so that a Close arriving from a listener returns
    // at once.
    saved_ = true;
    // A run still going is stopped first; the table it built is thrown away.
    worker_.StopAndWait();
    Notify(&TImportFormListener::RunningChanged);
    // A failed save is reported but does not keep the window open.
    try {
        SaveImportDefinition(folders_.WriteFile(LastDefinitionFileName), Definition());
    } catch (const std::exception& e) {
        prompter_->Error(e.what());
    }
    return true;
}

bool TImportFormState::Running() const {
    return worker_.Running();
}

// With the definition file /data/a.imd, "x.dat" gives /data/x.dat; without a definition file the
// program's folder is the base.
std::string TImportFormState::InputPath() const {
    const fs::path input(Trimmed(entered_.InputFile));
    // An empty name stays empty instead of turning into the base folder; StartImport then reports
    // that the input file does not exist.
    if (input.empty() || !input.is_relative()) return input.string();
    const fs::path base = definitionFile_.empty() ? fs::path(programFolder_) : fs::path(definitionFile_).parent_path();
    return (base / input).string();
}

void TImportFormState::StartImport() {
    if (worker_.Running()) return;  // one run at a time
    TImportRequest request;
    request.Definition = Definition();
    request.InputPath = InputPath();
    request.Database = database_;
    // The checks that speak to the user are made here, on the window's
    // thread, in the order of the run; the run repeats them.
    std::error_code ec;
    // The overload with an error code does not throw, and a folder fails the test as a missing
    // file does.
    if (!fs::is_regular_file(request.InputPath, ec)) {
        prompter_->Inform("The input file does not exist.");
        return;
    }
    if (request.Definition.TableName.empty()) {
        prompter_->Inform("You must specify a table name.");
        return;
    }
    const std::string fileName = TableFileName(request.Definition.TableName);
    // The question comes up only for an existing table. A refusal leaves the counters and status
    // of the previous run in view, because they are cleared further down.
    if (TableExists(database_, fileName) &&
        !prompter_->Confirm("The table '" + fileName + "' already exists.\r\nReplace it?"))
        return;
    // The user has agreed by now, or there was nothing to replace, so the run gets a plain yes and
    // no second prompt.
    request.ConfirmReplace = [](const std::string&) { return true; };
    // Cleared before the start, so that zeros cannot overwrite the first counts of the new run.
    counters_ = {};
    Notify(&TImportFormListener::CountersChanged);
    SetStatus({});
    // The request is moved away and must not be used after this line. Listeners are told
    // afterwards, when Running() can reflect the start.
    worker_.Start(std::move(request));
    Notify(&TImportFormListener::RunningChanged);
}

void TImportFormState::Counted(const TImportCounters& counters) {
    counters_ = counters;
    Notify(&TImportFormListener::CountersChanged);
}

void TImportFormState::RunEnded(const TImportResult& result) {
    // The final counts go out first, and RunningChanged before the prompts, so listeners have
    // heard of the end before a message waits for an answer.
    Counted(result.Counters);
    Notify(&TImportFormListener::RunningChanged);
    switch (result.Outcome) {
        case TImportOutcome::Imported:
            // A complete import shows no message, and its status stays empty as StartImport left
            // it.
            if (result.LimitReached) {
                // The result's message is worded to continue a sentence, hence the words put
                // around it.
                const std::string note = "The import " + result.Message + ".";
                SetStatus(note);
                prompter_->Inform(note);
            }
            break;
        // The status line is enough here; no prompt is shown.
        case TImportOutcome::Stopped: SetStatus(result.Message); break;
        case TImportOutcome::InvalidEpoch:
            prompter_->Inform(result.Message);
            // Sent after the prompt has been answered, so a listener can then turn to the epoch
            // field. The status text is not set in this case.
            Notify(&TImportFormListener::FixedEpochRejected);
            break;
        default:
            SetStatus(result.Message);
            prompter_->Inform(result.Message);
            break;
    }
    Notify(&TImportFormListener::RunEnded);
}

// A failure brings no counters, so the last ones reported stay, and the status keeps its text.
// RunEnded is sent last here too, so listeners can rely on it after either ending.
void TImportFormState::RunFailed(const std::string& message) {
    Notify(&TImportFormListener::RunningChanged);
    prompter_->Error(message);
    Notify(&TImportFormListener::RunEnded);
}

void TImportFormState::SetStatus(std::string text) {
    status_ = std::move(text);
    Notify(&TImportFormListener::StatusChanged);
}

}  // namespace kestrane
