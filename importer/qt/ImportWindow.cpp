/*
 * Builds the import dialog, moves a definition between its controls and definition files, and
 * starts and follows the run. The controls are the definition's storage: Definition() reads them
 * and SetDefinition() writes them, while presets, files and the enabling rules go through these
 * two. StartImport() makes the checks that need the user, then hands a complete request to the
 * runner, whose signals bring counters and outcome back to the window's thread. Closing passes
 * through MayClose() and then SaveLast(), which stops a run before it writes the last definition;
 * showEvent() resets the flags both rely on.
 */
#include "importer/qt/ImportWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "importer/ImportPresets.h"
#include "importer/qt/ImportRunner.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;

// The order is part of the data: entry k belongs to DateFormats_[k] and to the TDateFormat value k
// + 1, so "fixed (JD)" at index 4 stands for value 5. DateFormatNames must keep the same order.
constexpr const char* DateFormatCaptions[] = {"julian date", "date (YYYYMMDD)", "date (YYYY MM DD.DDD)", "packed (MPC)",
                                              "fixed (JD)"};
constexpr const char* DateFormatNames[] = {"RBJulianDate", "RBDate", "RBDateDecimal", "RBPacked", "RBFixed"};

// The range also limits values taken from a definition, because QSpinBox clamps what setValue()
// gets: with a minimum of 1, a start of 0 is shown and read back as 1.
QSpinBox* Spin(QWidget* parent, const QString& name, int min, int max, const QString& accessible) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setAccessibleName(accessible);
    return s;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

// The item order matters: Definition() casts the chosen index straight to the source's enum, so an
// item may not be moved or inserted without changing that enum as well.
QComboBox* Sources(QWidget* parent, const char* name, const char* label, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(label);
    for (const char* item : items) c->addItem(item);
    return c;
}

}  // namespace

// The program folder is asked of the member Folders_, since the parameter has been moved from by
// then; this relies on Folders_ being declared before ProgramFolder_. In the body, the controls
// and the runner come first, then the connections, and the first definition last, because setting
// it already triggers the connected slots.
TASCIIImportForm::TASCIIImportForm(std::string database, TProgramFolders folders, QWidget* parent)
    : QDialog(parent),
      Database_(std::move(database)),
      Folders_(std::move(folders)),
      ProgramFolder_(Folders_.ProgramPath()) {
    setObjectName("ASCIIImportForm");
    setWindowTitle("import data");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

    auto* inputBox = new QGroupBox("input file", this);
    auto* inputRow = new QHBoxLayout(inputBox);
    InputFile_ = new QLineEdit(inputBox);
    InputFile_->setObjectName("EInputFile");
    InputFile_->setAccessibleName("input file");
    auto* browse = Button(inputBox, "BInputFile", "...");
    // Replaces the accessible name "..." that Button() took from the caption, which would tell a
    // screen reader nothing.
    browse->setAccessibleName("choose the input file");
    inputRow->addWidget(InputFile_);
    inputRow->addWidget(browse);
    layout->addWidget(inputBox);

    auto* tableBox = new QGroupBox("data table name", this);
    auto* tableRows = new QGridLayout(tableBox);
    TableName_ = new QLineEdit(tableBox);
    TableName_->setObjectName("ETableName");
    TableName_->setAccessibleName("data table name");
    tableRows->addWidget(TableName_, 0, 0, 1, 2);
    // Where the table goes: the orrery's database folder when it started the
    // importer, else the program's own folder. A read-only field shows a long
    // path without widening the window, and can be selected and copied.
    auto* folderLabel = new QLabel("in the folder", tableBox);
    auto* tableFolder = new QLineEdit(ToQString(Database_), tableBox);
    tableFolder->setObjectName("ETableFolder");
    tableFolder->setAccessibleName("table folder");
    tableFolder->setReadOnly(true);
    tableFolder->setToolTip(tableFolder->text());
    // With the cursor at the front, a path too long for the field shows its beginning instead of
    // its end.
    tableFolder->setCursorPosition(0);
    folderLabel->setBuddy(tableFolder);
    tableRows->addWidget(folderLabel, 1, 0);
    tableRows->addWidget(tableFolder, 1, 1);
    layout->addWidget(tableBox);

    auto* middle = new QHBoxLayout;
    auto* fieldsBox = new QGroupBox("fields", this);
    auto* grid = new QGridLayout(fieldsBox);
    auto* startTitle = new QLabel("<b>start</b>", fieldsBox);
    auto* lengthTitle = new QLabel("<b>length</b>", fieldsBox);
    grid->addWidget(startTitle, 0, 1);
    grid->addWidget(lengthTitle, 0, 2);
    // The index f is at once the TImportField value, the index into ImportFields and the index
    // into the three control arrays. Row 0 holds the titles, so field 0 goes on row 1.
    for (int f = 0; f < ImportFieldCount; ++f) {
        const TImportFieldInfo& info = ImportFields[static_cast<std::size_t>(f)];
        const QString section = ToQString(info.Section);
        const QString label = ToQString(info.Label);
        auto& l = Labels_[static_cast<std::size_t>(f)];
        l = new QLabel(label, fieldsBox);
        l->setObjectName("L" + section);
        Starts_[static_cast<std::size_t>(f)] =
            Spin(fieldsBox, "SE" + section + "Start", 1, MaxFieldStart, label + " start");
        Lengths_[static_cast<std::size_t>(f)] =
            Spin(fieldsBox, "SE" + section + "Length", 1, MaxFieldLength, label + " length");
        grid->addWidget(l, f + 1, 0);
        grid->addWidget(Starts_[static_cast<std::size_t>(f)], f + 1, 1);
        grid->addWidget(Lengths_[static_cast<std::size_t>(f)], f + 1, 2);
    }
    middle->addWidget(fieldsBox);

    auto* optionsBox = new QGroupBox("options", this);
    auto* options = new QVBoxLayout(optionsBox);
    Classification_ = new QCheckBox("MPC classification information", optionsBox);
    Classification_->setObjectName("CBClassification");
    Reference_ = new QCheckBox("include reference information", optionsBox);
    Reference_->setObjectName("CBReference");
    Computer_ = new QCheckBox("include computer information", optionsBox);
    Computer_->setObjectName("CBComputer");
    for (QCheckBox* c : {Classification_, Reference_, Computer_}) {
        c->setAccessibleName(c->text());
        options->addWidget(c);
    }
    AxisSource_ =
        Sources(optionsBox, "CBSemiMajorAxis",
                "semi major axis:", {"direct", "calculated from perihel dist. / ecc.", "calculated from daily motion"});
    PerihelionSource_ = Sources(optionsBox, "CBLonPerihelion",
                                "longitude of perihelion:", {"direct", "calculated from arg. of perihelion"});
    MeanSource_ = Sources(optionsBox, "CBMeanLongEpoch",
                          "mean longitude / epoch:", {"direct", "calculated from lon./pass. of perihelion"});
    // The accessible name given to Sources() serves as the visible caption too, so the two cannot
    // drift apart.
    for (QComboBox* c : {AxisSource_, PerihelionSource_, MeanSource_}) {
        options->addWidget(new QLabel(c->accessibleName(), optionsBox));
        options->addWidget(c);
    }
    options->addWidget(new QLabel("date format", optionsBox));
    auto* formats = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        auto*& b = DateFormats_[static_cast<std::size_t>(k)];
        b = new QRadioButton(DateFormatCaptions[k], optionsBox);
        b->setObjectName(DateFormatNames[k]);
        b->setAccessibleName(DateFormatCaptions[k]);
        formats->addButton(b, k + 1);
        // The fifth button is left out here because it shares a row with the epoch field it needs;
        // that row is added after the loop.
        if (k < 4) options->addWidget(b);
    }
    FixedEpoch_ = new QLineEdit(optionsBox);
    FixedEpoch_->setObjectName("EFixedEpoch");
    FixedEpoch_->setAccessibleName("fixed epoch");
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(DateFormats_[4]);
    fixedRow->addWidget(FixedEpoch_);
    options->addLayout(fixedRow);
    auto* limitRow = new QHBoxLayout;
    MaxRecords_ = Spin(optionsBox, "SEMaxRecords", 1, MaxRecordLimit, "stop after records");
    limitRow->addWidget(new QLabel("stop after", optionsBox));
    limitRow->addWidget(MaxRecords_);
    limitRow->addWidget(new QLabel("records", optionsBox));
    options->addLayout(limitRow);
    options->addStretch();
    middle->addWidget(optionsBox);
    layout->addLayout(middle);

    // The built-in definitions, just above "open file" (the other way to
    // load a definition).
    auto* presetRow = new QHBoxLayout;
    Presets_ = new QComboBox(this);
    Presets_->setObjectName("CBPreset");
    Presets_->setAccessibleName("built-in definition");
    Presets_->setToolTip("built-in definitions for the files of the Minor Planet Center and JPL");
    // A prompt and not a preset: it takes item 0 and so shifts the presets by one, preset 0 being
    // item 1. The slot and ApplyPreset() both allow for this.
    Presets_->addItem("built-in definition...");
    for (const TImportPreset& preset : ImportPresets()) Presets_->addItem(ToQString(preset.Name));
    presetRow->addWidget(Presets_);
    presetRow->addStretch();
    layout->addLayout(presetRow);
    auto* bottom = new QHBoxLayout;
    Open_ = Button(this, "BOpen", "open file");
    Save_ = Button(this, "BSave", "save to file");
    Start_ = Button(this, "BStart", "start");
    auto* exit = Button(this, "BExit", "exit");
    for (QPushButton* b : {Open_, Save_, Start_, exit}) bottom->addWidget(b);
    auto* counters = new QVBoxLayout;
    Processed_ = new QLabel(this);
    Processed_->setObjectName("LProcessed");
    Ignored_ = new QLabel(this);
    Ignored_->setObjectName("LIgnored");
    Imported_ = new QLabel(this);
    Imported_->setObjectName("LImported");
    for (QLabel* l : {Processed_, Ignored_, Imported_}) counters->addWidget(l);
    bottom->addLayout(counters);
    layout->addLayout(bottom);
    // Under everything, shown only while it has something to say.
    Status_ = new QLabel(this);
    Status_->setObjectName("LStatus");
    Status_->setWordWrap(true);
    Status_->setVisible(false);
    layout->addWidget(Status_);

    // Owned as a Qt child of the window. The runner's destructor stops and joins the worker, so
    // the thread cannot outlive the window.
    Runner_ = new TImportRunner(this);
    connect(Runner_, &TImportRunner::Counted, this, [this](const TImportCounters& n) {
        Counters_ = n;
        ShowCounters();
    });
    connect(Runner_, &TImportRunner::Finished, this, [this](const TImportResult& r) { RunEnded(r); });
    // A run that threw has no result to show, so the counters keep the last values reported and
    // RunEnded() is not used. The start button must therefore be released here as well.
    connect(Runner_, &TImportRunner::Failed, this, [this](const QString& message) {
        Start_->setEnabled(true);
        Prompter().Error(ToStdString(message));
        emit ImportEnded();
    });

    for (QComboBox* c : {AxisSource_, PerihelionSource_, MeanSource_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ApplyEnablingRules(); });
    for (QCheckBox* c : {Classification_, Reference_, Computer_})
        connect(c, &QCheckBox::toggled, this, [this] { ApplyEnablingRules(); });
    // Changing the format fires this twice, for the button switched on and for the one switched
    // off. That does no harm, as the rules are worked out afresh from the controls each time.
    connect(formats, &QButtonGroup::idToggled, this, [this] { ApplyEnablingRules(); });
    connect(browse, &QPushButton::clicked, this, GuardedSlot([this] { ChooseInputFile(); }));
    connect(Open_, &QPushButton::clicked, this, GuardedSlot([this] { OpenDefinitionFile(); }));
    // The signal activated comes from a choice by the user only, unlike currentIndexChanged, so
    // the setCurrentIndex() in ApplyPreset() does not call the slot again.
    connect(Presets_, &QComboBox::activated, this, GuardedSlot([this](int index) {
                if (index > 0) ApplyPreset(static_cast<std::size_t>(index - 1));
            }));
    connect(Save_, &QPushButton::clicked, this, GuardedSlot([this] { SaveDefinitionFile(); }));
    connect(Start_, &QPushButton::clicked, this, GuardedSlot([this] { StartImport(); }));
    // Goes through closeEvent(), so this button asks about a running import and saves the last
    // definition like any other way of closing.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // The default chooser, which SetFileChooser() can replace. A proposed name wins over the
    // folder as the starting point, and a cancelled dialog gives an empty string, which the
    // callers take as "do nothing".
    ChooseFile_ = [](QWidget* owner, TFileKind kind, const std::string& folder, const std::string& proposed) {
        const QString start = ToQString(proposed.empty() ? folder : proposed);
        QString name;
        if (kind == TFileKind::Input) {
            name = QFileDialog::getOpenFileName(owner, "input file", start,
                                                "all files (*);;text files (*.txt);;*.dat files (*.dat)");
        } else {
            const QString filter = "import definition files (*.imd);;all files (*)";
            QFileDialog dialog(owner, kind == TFileKind::OpenDefinition ? "open file" : "save to file", start, filter);
            dialog.setDefaultSuffix("imd");
            dialog.setAcceptMode(kind == TFileKind::OpenDefinition ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            if (kind == TFileKind::OpenDefinition) dialog.setFileMode(QFileDialog::ExistingFile);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                name = dialog.selectedFiles().first();
        }
        return ToStdString(name);
    };

    SetDefinition(TImportDefinition{});
    ShowCounters();
}

TASCIIImportForm::~TASCIIImportForm() = default;

TPrompter& TASCIIImportForm::Prompter() {
    return Prompter_ ? *Prompter_ : ErrorPrompter();
}

bool TASCIIImportForm::Running() const {
    return Runner_->Running();
}

// The inverse of SetDefinition(). Disabled controls are read too, so settings that are not in use
// at the moment are still saved. The epoch text is passed on untrimmed, unlike the two names.
TImportDefinition TASCIIImportForm::Definition() const {
    TImportDefinition def;
    def.InputFile = ToStdString(InputFile_->text().trimmed());
    def.TableName = ToStdString(TableName_->text().trimmed());
    for (std::size_t f = 0; f < def.Fields.size(); ++f) def.Fields[f] = {Starts_[f]->value(), Lengths_[f]->value()};
    // A combo box without a selection reports -1; max() turns that into 0, the first source,
    // before the cast.
    def.SemiMajorAxisSource = static_cast<TSemiMajorAxisSource>(std::max(0, AxisSource_->currentIndex()));
    def.PerihelionSource = static_cast<TPerihelionSource>(std::max(0, PerihelionSource_->currentIndex()));
    def.MeanAnomalySource = static_cast<TMeanAnomalySource>(std::max(0, MeanSource_->currentIndex()));
    // The array counts from 0 and the enum from 1: a checked DateFormats_[2] gives value 3. With
    // no button checked, the definition's default format stays.
    for (std::size_t k = 0; k < DateFormats_.size(); ++k)
        if (DateFormats_[k]->isChecked()) def.DateFormat = static_cast<TDateFormat>(k + 1);
    def.FixedEpochText = ToStdString(FixedEpoch_->text());
    def.MaxRecordCount = MaxRecords_->value();
    def.MPCClassification = Classification_->isChecked();
    def.HasReference = Reference_->isChecked();
    def.HasComputer = Computer_->isChecked();
    def.CsvColumns = CsvColumns_;
    return def;
}

// Each setter may fire a connected slot, so the enabling rules can run on a mixture of old and new
// values along the way. The call at the end, made when all values and CsvColumns_ are in place, is
// the one that settles the state.
void TASCIIImportForm::SetDefinition(const TImportDefinition& def) {
    InputFile_->setText(ToQString(def.InputFile));
    TableName_->setText(ToQString(def.TableName));
    for (std::size_t f = 0; f < def.Fields.size(); ++f) {
        Starts_[f]->setValue(def.Fields[f].Start);
        Lengths_[f]->setValue(def.Fields[f].Length);
    }
    AxisSource_->setCurrentIndex(static_cast<int>(def.SemiMajorAxisSource));
    PerihelionSource_->setCurrentIndex(static_cast<int>(def.PerihelionSource));
    MeanSource_->setCurrentIndex(static_cast<int>(def.MeanAnomalySource));
    // DateFormat has to lie between 1 and 5, since it indexes the five buttons less one: 5 checks
    // DateFormats_[4]. The button group unchecks the previous button.
    DateFormats_[static_cast<std::size_t>(static_cast<int>(def.DateFormat) - 1)]->setChecked(true);
    FixedEpoch_->setText(ToQString(def.FixedEpochText));
    MaxRecords_->setValue(def.MaxRecordCount);
    Classification_->setChecked(def.MPCClassification);
    Reference_->setChecked(def.HasReference);
    Computer_->setChecked(def.HasComputer);
    CsvColumns_ = def.CsvColumns;
    ApplyEnablingRules();
}

// An index past the last preset is ignored. The input file is copied from the field first, because
// SetDefinition() would otherwise overwrite it with the preset's own value. The combo box is set
// as well, for callers that did not come through it.
void TASCIIImportForm::ApplyPreset(std::size_t index) {
    if (index >= ImportPresets().size()) return;
    TImportDefinition def = ImportPresets()[index].Definition;
    def.InputFile = ToStdString(InputFile_->text().trimmed());
    SetDefinition(def);
    Presets_->setCurrentIndex(static_cast<int>(index) + 1);
}

// Works from the whole definition, as the use of a field can depend on several controls together.
// Disabling keeps the numbers, so a field that comes back into use still has its old start and
// length.
void TASCIIImportForm::ApplyEnablingRules() {
    const TImportDefinition def = Definition();
    for (std::size_t f = 0; f < Labels_.size(); ++f) {
        const bool used = FieldUsed(def, static_cast<TImportField>(f));
        Labels_[f]->setEnabled(used);
        Starts_[f]->setEnabled(used);
        Lengths_[f]->setEnabled(used);
    }
    FixedEpoch_->setEnabled(FixedEpochEnabled(def));
}

void TASCIIImportForm::ShowCounters() {
    Processed_->setText(QString::number(Counters_.Processed) + " lines processed");
    Ignored_->setText(QString::number(Counters_.Ignored) + " lines ignored");
    Imported_->setText(QString::number(Counters_.Imported) + " records imported");
}

// Begins a new session of the window: counters cleared, saving due again, and the question on
// closing armed again. The definition starts from the current controls, so without a "last.imd"
// they keep what they show.
void TASCIIImportForm::showEvent(QShowEvent* event) {
    Counters_ = {};
    Saved_ = false;
    AskOnClose_ = true;
    std::error_code ec;
    Guarded([this] {
        TImportDefinition def = Definition();
        const std::string last = Folders_.ReadFile(LastDefinitionFileName);
        if (fs::is_regular_file(last)) LoadImportDefinition(TIniFile(last), def);
        SetDefinition(def);
    });
    ShowCounters();
    QDialog::showEvent(event);
}

// Runs once per showing. One close can come here twice, because QDialog::closeEvent() rejects a
// visible dialog and so calls done(); Saved_ turns the second call into a no-op until showEvent()
// clears it.
void TASCIIImportForm::SaveLast() {
    if (Saved_) return;
    Saved_ = true;
    // A run still going is stopped first; the table it built is thrown away.
    Runner_->StopAndWait();
    // StartImport() disabled the button, and the same window may be shown again after this close.
    Start_->setEnabled(true);
    Guarded([this] { SaveImportDefinition(Folders_.WriteFile(LastDefinitionFileName), Definition()); });
}

// True at once when nothing runs or the stop has been agreed to. A yes is remembered in
// AskOnClose_, so the rest of the same close does not ask again; a no leaves the flag set, and the
// next attempt asks anew.
bool TASCIIImportForm::MayClose() {
    if (!Runner_->Running() || !AskOnClose_) return true;
    if (!Prompter().Confirm("An import is running. Stop it and close the window?\r\n"
                            "The table being built is thrown away; an older table of the name stays."))
        return false;
    AskOnClose_ = false;
    return true;
}

// The flag has to be cleared before close(), which reaches MayClose() through closeEvent() and
// would put the question otherwise.
void TASCIIImportForm::CloseWithoutAsking() {
    AskOnClose_ = false;
    close();
}

// Ignoring the event is what keeps the window open after a no. Otherwise the run is stopped and
// the definition saved before the base class hides the dialog.
void TASCIIImportForm::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    SaveLast();
    QDialog::closeEvent(event);
}

// Escape reaches the dialog here without a close event, so the same question and saving are
// needed. Returning without the base call leaves the dialog open.
void TASCIIImportForm::done(int result) {
    if (!MayClose()) return;
    SaveLast();
    QDialog::done(result);
}

// The trimming also applies after a cancelled choice: " a.txt " becomes "a.txt" either way.
void TASCIIImportForm::ChooseInputFile() {
    const std::string name = ChooseFile_(this, TFileKind::Input, ProgramFolder_, ToStdString(InputFile_->text()));
    if (!name.empty()) InputFile_->setText(ToQString(name));
    InputFile_->setText(InputFile_->text().trimmed());
}

// The chosen file is remembered as the next name to offer and as the base for a relative input
// file. The controls are set last, so if loading throws they stay as they were.
void TASCIIImportForm::OpenDefinitionFile() {
    const std::string name = ChooseFile_(this, TFileKind::OpenDefinition, ProgramFolder_, DefinitionFile_);
    if (name.empty()) return;
    DefinitionFile_ = name;
    TImportDefinition def = Definition();
    LoadImportDefinition(TIniFile(name), def);
    SetDefinition(def);
}

void TASCIIImportForm::SaveDefinitionFile() {
    std::string name = ChooseFile_(this, TFileKind::SaveDefinition, ProgramFolder_, DefinitionFile_);
    if (name.empty()) return;
    // A chooser set from outside may return a bare name. "orbits" becomes "orbits.imd", while
    // "orbits.txt" keeps its extension; the completed name is the one remembered.
    if (fs::path(name).extension().empty()) name += ".imd";
    DefinitionFile_ = name;
    SaveImportDefinition(name, Definition());
}

// The order counts: resolve the input path, check file and table name, ask about replacing, and
// only then clear the display and start. A check that fails, or a no, returns early and leaves the
// counters and status of the previous run in view.
void TASCIIImportForm::StartImport() {
    if (Runner_->Running()) return;  // one run at a time
    TImportRequest request;
    request.Definition = Definition();
    // A relative input file is taken from the folder of the definition file
    // last opened or saved, else from the program's folder (as "last.imd").
    const fs::path input(request.Definition.InputFile);
    const fs::path base = DefinitionFile_.empty() ? fs::path(ProgramFolder_) : fs::path(DefinitionFile_).parent_path();
    // With "/data/defs/a.imd" as the last definition file, "b.dat" becomes "/data/defs/b.dat",
    // while an absolute path is used as it is. An empty name stays empty instead of turning into
    // the folder. The definition keeps the name as typed; only InputPath is resolved.
    request.InputPath = (input.is_relative() && !input.empty() ? base / input : input).string();
    request.Database = Database_;
    // The checks that speak to the user are made here, on the window's
    // thread, in the order of the run; the run repeats them.
    std::error_code ec;
    // The overload with an error code reports an unreadable path as "not a regular file" instead
    // of throwing.
    if (!fs::is_regular_file(request.InputPath, ec)) {
        Prompter().Inform("The input file does not exist.");
        return;
    }
    if (request.Definition.TableName.empty()) {
        Prompter().Inform("You must specify a table name.");
        return;
    }
    const std::string fileName = TableFileName(request.Definition.TableName);
    if (TableExists(Database_, fileName) &&
        !Prompter().Confirm("The table '" + fileName + "' already exists.\r\nReplace it?"))
        return;
    // The user has agreed already, or there was no table to replace. The run calls from the worker
    // thread, where no message box may be opened, so the answer is fixed.
    request.ConfirmReplace = [](const std::string&) { return true; };
    Counters_ = {};
    ShowCounters();
    ShowStatus({});
    // Stays disabled until RunEnded(), the failure slot or SaveLast() enables it again.
    Start_->setEnabled(false);
    Runner_->Start(std::move(request));
}

// An empty text hides the label, and the fixed-size layout then shrinks the window by that line.
void TASCIIImportForm::ShowStatus(const std::string& text) {
    Status_->setText(ToQString(text));
    Status_->setAccessibleName(Status_->text());
    Status_->setVisible(!text.empty());
}

// Counters and start button are put right before any message, so the window behind it already
// shows the final state. What follows depends on the outcome: a plain success says nothing more, a
// stop gets the status line only, and the default case gets both the status line and a message.
void TASCIIImportForm::RunEnded(const TImportResult& result) {
    Counters_ = result.Counters;
    ShowCounters();
    Start_->setEnabled(true);
    switch (result.Outcome) {
        case TImportOutcome::Imported:
            // The import succeeded but ended at the record limit, which the counters alone do not
            // tell. The result's message is a sentence fragment here, completed by "The import "
            // and the full stop.
            if (result.LimitReached) {
                const std::string note = "The import " + result.Message + ".";
                ShowStatus(note);
                Prompter().Inform(note);
            }
            break;
        case TImportOutcome::Stopped: ShowStatus(result.Message); break;
        case TImportOutcome::InvalidEpoch:
            Prompter().Inform(result.Message);
            // Comes after the message, so that the cursor ends up in the field to correct.
            FixedEpoch_->setFocus();
            break;
        default:
            ShowStatus(result.Message);
            Prompter().Inform(result.Message);
            break;
    }
    // Sent last and for each outcome, so a listener finds the final counters in place. The failure
    // slot sends its own.
    emit ImportEnded();
}

}  // namespace kestrane
