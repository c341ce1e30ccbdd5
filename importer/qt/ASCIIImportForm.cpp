/*
 * Shows the import definition in a dialog and passes what the user does on to state_, which holds
 * the data and takes the decisions. A changed control calls a setter of the state through Edit().
 * In the other direction the state, with the form as its listener, calls DefinitionChanged(),
 * CountersChanged(), StatusChanged() and the like, which read the state again and redraw. The
 * signals of runner_ go to the state first and reach the controls by that same way. The controls
 * must exist before the listener is set, since these calls use them without a check.
 */
#include "importer/qt/ASCIIImportForm.h"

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

#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "importer/ImportPresets.h"
#include "importer/qt/ImportRunner.h"

namespace kestrane {

namespace {

// Entry k belongs to the button with id k + 1, which is cast to TDateFormat, so the order here has
// to follow that enumeration. "fixed (JD)" must stay last, because BuildDateFormats() puts the
// last button beside the epoch field.
constexpr const char* DateFormatCaptions[] = {"julian date", "date (YYYYMMDD)", "date (YYYY MM DD.DDD)", "packed (MPC)",
                                              "fixed (JD)"};
// Object names of the same buttons, in the same order as the captions.
constexpr const char* DateFormatNames[] = {"RBJulianDate", "RBDate", "RBDateDecimal", "RBPacked", "RBFixed"};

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

QLineEdit* LineEdit(QWidget* parent, const char* name, const char* accessible) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessible);
    return e;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}

// The position of an item is its meaning: WireDefinitionControls() casts the index to the source
// enumeration and ShowChoices() casts it back. Reordering the items without the enumeration would
// select another source.
QComboBox* Sources(QWidget* parent, const char* name, const char* label, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(label);
    for (const char* item : items) c->addItem(item);
    return c;
}

QLabel* Label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// Sets a text only when it differs, so that the cursor stays where the user types.
void ShowText(QLineEdit* edit, const std::string& text) {
    const QString q = ToQString(text);
    if (edit->text() != q) edit->setText(q);
}

// Default for chooseFile_. The dialog starts at the file already proposed, or in the folder when
// there is none, and gives an empty string when the user cancels; the callers hand that on to the
// state as it is.
std::string ChooseWithDialogs(QWidget* owner, TASCIIImportForm::TFileKind kind, const std::string& folder,
                              const std::string& proposed) {
    using K = TASCIIImportForm::TFileKind;
    const QString start = ToQString(proposed.empty() ? folder : proposed);
    if (kind == K::Input)
        return ToStdString(QFileDialog::getOpenFileName(owner, "input file", start,
                                                        "all files (*);;text files (*.txt);;*.dat files (*.dat)"));
    const bool open = kind == K::OpenDefinition;
    QFileDialog dialog(owner, open ? "open file" : "save to file", start,
                       "import definition files (*.imd);;all files (*)");
    // Added to a name typed without an extension, so "comets" is saved as "comets.imd".
    dialog.setDefaultSuffix("imd");
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Saving keeps the dialog's default mode, which accepts the name of a file that does not exist
    // yet.
    if (open) dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToStdString(dialog.selectedFiles().first());
}

}  // namespace

// The state is handed *runner_, so the runner has to be created before it; members are initialised
// in the order of their declaration, not of this list. The two calls at the end draw the initial
// state, which no change has announced.
TASCIIImportForm::TASCIIImportForm(std::string database, TProgramFolders folders, QWidget* parent)
    : QDialog(parent),
      runner_(new TImportRunner(this)),
      state_(std::move(database), std::move(folders), ErrorPrompter(), *runner_),
      chooseFile_(ChooseWithDialogs) {
    BuildControls();
    WireDefinitionControls();
    WireCommands();
    WireRunner();
    state_.SetListener(this);
    DefinitionChanged();
    CountersChanged();
}

TASCIIImportForm::~TASCIIImportForm() {
    // state_ is a member and outlives this body, so it is detached before the parts of the form
    // that its calls would use are destroyed.
    state_.SetListener(nullptr);
}

void TASCIIImportForm::SetPrompter(TPrompter* prompter) {
    // A null pointer brings back the prompter that the constructor installed.
    state_.SetPrompter(prompter ? *prompter : ErrorPrompter());
}

void TASCIIImportForm::CloseWithoutAsking() {
    // close() still passes through closeEvent(), which asks the state, so the state has to be told
    // first.
    state_.CloseWithoutAsking();
    close();
}

// --- building -----------------------------------------------------------------

void TASCIIImportForm::BuildControls() {
    setObjectName("ASCIIImportForm");
    setWindowTitle("import data");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    layout->addWidget(BuildInputBox());
    layout->addWidget(BuildTableBox());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildFieldsBox());
    middle->addWidget(BuildOptionsBox());
    layout->addLayout(middle);
    // The built-in definitions, just above "open file" (the other way to
    // load a definition).
    layout->addLayout(BuildPresetRow());
    layout->addLayout(BuildButtonRow());
    // Under everything, shown only while it has something to say.
    status_ = Label(this, "LStatus");
    status_->setWordWrap(true);
    status_->setVisible(false);
    layout->addWidget(status_);
}

QGroupBox* TASCIIImportForm::BuildInputBox() {
    auto* box = new QGroupBox("input file", this);
    auto* row = new QHBoxLayout(box);
    inputFile_ = LineEdit(box, "EInputFile", "input file");
    browse_ = Button(box, "BInputFile", "...");
    // Replaces the name that Button() took from the caption, since "..." says nothing to a screen
    // reader.
    browse_->setAccessibleName("choose the input file");
    row->addWidget(inputFile_);
    row->addWidget(browse_);
    return box;
}

QGroupBox* TASCIIImportForm::BuildTableBox() {
    auto* box = new QGroupBox("data table name", this);
    auto* rows = new QGridLayout(box);
    tableName_ = LineEdit(box, "ETableName", "data table name");
    rows->addWidget(tableName_, 0, 0, 1, 2);
    // Where the table goes: the orrery's database folder when it started the
    // importer, else the program's own folder. A read-only field shows a long
    // path without widening the window, and can be selected and copied.
    auto* folderLabel = new QLabel("in the folder", box);
    auto* tableFolder = LineEdit(box, "ETableFolder", "table folder");
    tableFolder->setText(ToQString(state_.Database()));
    tableFolder->setReadOnly(true);
    tableFolder->setToolTip(tableFolder->text());
    // setText() leaves the cursor at the end, which would show the tail of a long path instead of
    // its beginning.
    tableFolder->setCursorPosition(0);
    folderLabel->setBuddy(tableFolder);
    rows->addWidget(folderLabel, 1, 0);
    rows->addWidget(tableFolder, 1, 1);
    return box;
}

QGroupBox* TASCIIImportForm::BuildFieldsBox() {
    auto* box = new QGroupBox("fields", this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("<b>start</b>", box), 0, 1);
    grid->addWidget(new QLabel("<b>length</b>", box), 0, 2);
    // One row for each entry of ImportFields, below the headings in row 0, so field 0 stands in
    // row 1. The index f is also the TImportField value by which the wiring and ShowEnabling()
    // find the controls.
    for (std::size_t f = 0; f < ImportFields.size(); ++f) {
        const QString section = ToQString(ImportFields[f].Section);
        const QString label = ToQString(ImportFields[f].Label);
        labels_[f] = new QLabel(label, box);
        labels_[f]->setObjectName("L" + section);
        // Columns count from 1 as in CutField(), which returns an empty text for a start or length
        // below 1; the minimum of both boxes rules such values out.
        starts_[f] = Spin(box, "SE" + section + "Start", 1, MaxFieldStart, label + " start");
        lengths_[f] = Spin(box, "SE" + section + "Length", 1, MaxFieldLength, label + " length");
        const int row = static_cast<int>(f) + 1;
        grid->addWidget(labels_[f], row, 0);
        grid->addWidget(starts_[f], row, 1);
        grid->addWidget(lengths_[f], row, 2);
    }
    return box;
}

QGroupBox* TASCIIImportForm::BuildOptionsBox() {
    auto* box = new QGroupBox("options", this);
    auto* options = new QVBoxLayout(box);
    classification_ = Check(box, "CBClassification", "MPC classification information");
    reference_ = Check(box, "CBReference", "include reference information");
    computer_ = Check(box, "CBComputer", "include computer information");
    for (QCheckBox* c : {classification_, reference_, computer_}) options->addWidget(c);
    axisSource_ =
        Sources(box, "CBSemiMajorAxis",
                "semi major axis:", {"direct", "calculated from perihel dist. / ecc.", "calculated from daily motion"});
    perihelionSource_ =
        Sources(box, "CBLonPerihelion", "longitude of perihelion:", {"direct", "calculated from arg. of perihelion"});
    meanSource_ = Sources(box, "CBMeanLongEpoch",
                          "mean longitude / epoch:", {"direct", "calculated from lon./pass. of perihelion"});
    // The accessible name serves as the visible label too, so the two cannot drift apart.
    for (QComboBox* c : {axisSource_, perihelionSource_, meanSource_}) {
        options->addWidget(new QLabel(c->accessibleName(), box));
        options->addWidget(c);
    }
    options->addWidget(new QLabel("date format", box));
    options->addItem(BuildDateFormats(box));
    auto* limitRow = new QHBoxLayout;
    maxRecords_ = Spin(box, "SEMaxRecords", 1, MaxRecordLimit, "stop after records");
    limitRow->addWidget(new QLabel("stop after", box));
    limitRow->addWidget(maxRecords_);
    limitRow->addWidget(new QLabel("records", box));
    options->addLayout(limitRow);
    options->addStretch();
    return box;
}

QLayout* TASCIIImportForm::BuildDateFormats(QWidget* box) {
    auto* column = new QVBoxLayout;
    dateFormatGroup_ = new QButtonGroup(this);
    for (std::size_t k = 0; k < dateFormats_.size(); ++k) {
        auto*& b = dateFormats_[k];
        b = new QRadioButton(DateFormatCaptions[k], box);
        b->setObjectName(DateFormatNames[k]);
        b->setAccessibleName(DateFormatCaptions[k]);
        dateFormatGroup_->addButton(b, static_cast<int>(k) + 1);  // the TDateFormat
        // The last button is left out here because it shares a row with the epoch field below.
        if (k + 1 < dateFormats_.size()) column->addWidget(b);
    }
    // "fixed (JD)" with its epoch beside it.
    fixedEpoch_ = LineEdit(box, "EFixedEpoch", "fixed epoch");
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(dateFormats_.back());
    fixedRow->addWidget(fixedEpoch_);
    column->addItem(fixedRow);
    return column;
}

QLayout* TASCIIImportForm::BuildPresetRow() {
    auto* row = new QHBoxLayout;
    presets_ = new QComboBox(this);
    presets_->setObjectName("CBPreset");
    presets_->setAccessibleName("built-in definition");
    presets_->setToolTip("built-in definitions for the files of the Minor Planet Center and JPL");
    // A prompt, not a definition. It takes index 0, so the preset at position i of ImportPresets()
    // stands at i + 1 in the box.
    presets_->addItem("built-in definition...");
    for (const TImportPreset& preset : ImportPresets()) presets_->addItem(ToQString(preset.Name));
    row->addWidget(presets_);
    row->addStretch();
    return row;
}

QLayout* TASCIIImportForm::BuildButtonRow() {
    auto* row = new QHBoxLayout;
    open_ = Button(this, "BOpen", "open file");
    save_ = Button(this, "BSave", "save to file");
    start_ = Button(this, "BStart", "start");
    exit_ = Button(this, "BExit", "exit");
    for (QPushButton* b : {open_, save_, start_, exit_}) row->addWidget(b);
    auto* counters = new QVBoxLayout;
    processed_ = Label(this, "LProcessed");
    ignored_ = Label(this, "LIgnored");
    imported_ = Label(this, "LImported");
    for (QLabel* l : {processed_, ignored_, imported_}) counters->addWidget(l);
    row->addLayout(counters);
    return row;
}

// --- wiring ---------------------------------------------------------------------

void TASCIIImportForm::Edit(const std::function<void()>& edit) {
    // Filling a control from the state fires the same signal as typing in it. Without this test a
    // redraw would write values back into the state while other controls still show the old
    // definition.
    if (!redrawing_) Guarded(edit);
}

void TASCIIImportForm::WireDefinitionControls() {
    // The setter is captured by value because the connection outlives this helper's parameters.
    // The inner lambda may capture by reference, as Edit() has run it by the time it returns.
    const auto text = [this](QLineEdit* e, void (TImportFormState::*set)(const std::string&)) {
        connect(e, &QLineEdit::textChanged, this,
                [this, set](const QString& t) { Edit([&] { (state_.*set)(ToStdString(t)); }); });
    };
    text(inputFile_, &TImportFormState::SetInputFile);
    text(tableName_, &TImportFormState::SetTableName);
    text(fixedEpoch_, &TImportFormState::SetFixedEpochText);
    for (std::size_t f = 0; f < ImportFields.size(); ++f) {
        // A copy for each round of the loop, so that both lambdas keep their own field after f has
        // moved on.
        const auto field = static_cast<TImportField>(f);
        connect(starts_[f], &QSpinBox::valueChanged, this,
                [this, field](int v) { Edit([&] { state_.SetFieldStart(field, v); }); });
        connect(lengths_[f], &QSpinBox::valueChanged, this,
                [this, field](int v) { Edit([&] { state_.SetFieldLength(field, v); }); });
    }
    connect(maxRecords_, &QSpinBox::valueChanged, this, [this](int v) { Edit([&] { state_.SetMaxRecordCount(v); }); });
    const auto flag = [this](QCheckBox* c, void (TImportFormState::*set)(bool)) {
        connect(c, &QCheckBox::toggled, this, [this, set](bool on) { Edit([&] { (state_.*set)(on); }); });
    };
    flag(classification_, &TImportFormState::SetMPCClassification);
    flag(reference_, &TImportFormState::SetHasReference);
    flag(computer_, &TImportFormState::SetHasComputer);
    connect(axisSource_, &QComboBox::currentIndexChanged, this,
            [this](int k) { Edit([&] { state_.SetSemiMajorAxisSource(static_cast<TSemiMajorAxisSource>(k)); }); });
    connect(perihelionSource_, &QComboBox::currentIndexChanged, this,
            [this](int k) { Edit([&] { state_.SetPerihelionSource(static_cast<TPerihelionSource>(k)); }); });
    connect(meanSource_, &QComboBox::currentIndexChanged, this,
            [this](int k) { Edit([&] { state_.SetMeanAnomalySource(static_cast<TMeanAnomalySource>(k)); }); });
    // A change of format toggles two buttons. Going from id 1 to id 5 reports 1 as off and 5 as
    // on, and just the second carries the new format.
    connect(dateFormatGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) Edit([&] { state_.SetDateFormat(static_cast<TDateFormat>(id)); });
    });
}

void TASCIIImportForm::WireCommands() {
    connect(browse_, &QPushButton::clicked, this, GuardedSlot([this] {
                state_.ChooseInputFile(
                    chooseFile_(this, TFileKind::Input, state_.ProgramFolder(), state_.Entered().InputFile));
            }));
    connect(open_, &QPushButton::clicked, this, GuardedSlot([this] {
                state_.OpenDefinitionFile(
                    chooseFile_(this, TFileKind::OpenDefinition, state_.ProgramFolder(), state_.DefinitionFile()));
            }));
    connect(save_, &QPushButton::clicked, this, GuardedSlot([this] {
                state_.SaveDefinitionFile(
                    chooseFile_(this, TFileKind::SaveDefinition, state_.ProgramFolder(), state_.DefinitionFile()));
            }));
    // activated comes from a choice by the user, not from setCurrentIndex(), so ShowChoices()
    // cannot apply a preset by accident and no redrawing_ test is needed. Choosing the same entry
    // again does apply it again. Index 3 applies preset 2; index 0, the prompt, does nothing.
    connect(presets_, &QComboBox::activated, this, GuardedSlot([this](int index) {
                if (index > 0) state_.ApplyPreset(static_cast<std::size_t>(index - 1));
            }));
    connect(start_, &QPushButton::clicked, this, GuardedSlot([this] { state_.StartImport(); }));
    // Leads to closeEvent(), so the button gets the same question to the state as the window's
    // close box.
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
}

void TASCIIImportForm::WireRunner() {
    // With the form as context object, Qt queues a signal emitted on another thread and runs the
    // slot on the form's own thread, where the controls may be touched.
    connect(runner_, &TImportRunner::counted, this,
            GuardedSlot([this](const TImportCounters& n) { state_.Counted(n); }));
    connect(runner_, &TImportRunner::finished, this,
            GuardedSlot([this](const TImportResult& r) { state_.RunEnded(r); }));
    connect(runner_, &TImportRunner::failed, this,
            GuardedSlot([this](const QString& message) { state_.RunFailed(ToStdString(message)); }));
}

// --- showing the state ----------------------------------------------------------

void TASCIIImportForm::DefinitionChanged() {
    const TImportDefinition& def = state_.Entered();
    // The flag covers the calls that set values, whose signals Edit() then drops. ShowEnabling()
    // can stand outside it, since enabling a control emits none of the signals wired to Edit().
    redrawing_ = true;
    ShowTexts(def);
    ShowChoices(def);
    redrawing_ = false;
    ShowEnabling(def);
}

void TASCIIImportForm::ShowTexts(const TImportDefinition& def) {
    ShowText(inputFile_, def.InputFile);
    ShowText(tableName_, def.TableName);
    ShowText(fixedEpoch_, def.FixedEpochText);
    for (std::size_t f = 0; f < def.Fields.size(); ++f) {
        // A spin box clamps to its range, and the signal is dropped during a redraw, so the state
        // is not told of a clamped value.
        starts_[f]->setValue(def.Fields[f].Start);
        lengths_[f]->setValue(def.Fields[f].Length);
    }
    maxRecords_->setValue(def.MaxRecordCount);
}

void TASCIIImportForm::ShowChoices(const TImportDefinition& def) {
    axisSource_->setCurrentIndex(static_cast<int>(def.SemiMajorAxisSource));
    perihelionSource_->setCurrentIndex(static_cast<int>(def.PerihelionSource));
    meanSource_->setCurrentIndex(static_cast<int>(def.MeanAnomalySource));
    // Checking one button unchecks the others of the group. button() returns null for an unknown
    // id, so the format must be one that BuildDateFormats() gave to a button.
    dateFormatGroup_->button(static_cast<int>(def.DateFormat))->setChecked(true);
    classification_->setChecked(def.MPCClassification);
    reference_->setChecked(def.HasReference);
    computer_->setChecked(def.HasComputer);
    // Used as the index of the box without an offset, so ChosenPreset() counts from 1 and its 0
    // shows the prompt, unlike the argument of ApplyPreset(), which counts from 0.
    presets_->setCurrentIndex(static_cast<int>(state_.ChosenPreset()));
}

void TASCIIImportForm::ShowEnabling(const TImportDefinition& def) {
    // Fields that the chosen sources and options do not read go grey but keep their numbers, which
    // are there again when the field comes back into use.
    for (std::size_t f = 0; f < labels_.size(); ++f) {
        const bool used = FieldUsed(def, static_cast<TImportField>(f));
        labels_[f]->setEnabled(used);
        starts_[f]->setEnabled(used);
        lengths_[f]->setEnabled(used);
    }
    fixedEpoch_->setEnabled(FixedEpochEnabled(def));
}

void TASCIIImportForm::CountersChanged() {
    const TImportCounters& n = state_.Counters();
    // The same wording as CounterLines() in importer/ImportRun.h describes.
    processed_->setText(QString::number(n.Processed) + " lines processed");
    ignored_->setText(QString::number(n.Ignored) + " lines ignored");
    imported_->setText(QString::number(n.Imported) + " records imported");
}

void TASCIIImportForm::StatusChanged() {
    status_->setText(ToQString(state_.Status()));
    status_->setAccessibleName(status_->text());
    // A hidden label takes no room in the layout, and the fixed size constraint lets the window
    // grow and shrink with it.
    status_->setVisible(!state_.Status().empty());
}

void TASCIIImportForm::RunningChanged() {
    // The start button alone follows the run. The exit button stays usable, and whether the window
    // may close during a run is left to state_.Close().
    start_->setEnabled(!state_.Running());
}

void TASCIIImportForm::FixedEpochRejected() {
    // Puts the cursor where the rejected text has to be corrected.
    fixedEpoch_->setFocus();
}

void TASCIIImportForm::RunEnded() {
    emit importEnded();
}

// --- opening and closing ----------------------------------------------------------

void TASCIIImportForm::showEvent(QShowEvent* event) {
    // Qt can send a show event again, for instance when a minimised window is restored, so
    // state_.Show() may be called more than once.
    Guarded([this] { state_.Show(); });
    QDialog::showEvent(event);
}

void TASCIIImportForm::closeEvent(QCloseEvent* event) {
    // Starts as true so that, should Close() throw and Guarded() absorb the exception, the window
    // can still be closed.
    bool mayClose = true;
    Guarded([&] { mayClose = state_.Close(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // For a visible dialog the base class calls reject(), which ends in done(). The state is
    // therefore asked a second time on this path, and Close() has to cope with that.
    QDialog::closeEvent(event);
}

void TASCIIImportForm::done(int result) {
    // Escape reaches this method through reject() without any close event, so the state has to be
    // asked here as well. When it refuses, the base class is not called and the dialog stays open.
    bool mayClose = true;
    Guarded([&] { mayClose = state_.Close(); });
    if (mayClose) QDialog::done(result);
}

}  // namespace kestrane
