/*
 * Lets the user move spacecraft names between two lists, choose how much of each trajectory is
 * drawn, and turn a trajectory file into a new spacecraft file. lists_, mode_ and
 * showPlanetocentric_ follow each click and the widgets are redrawn from them, while the two day
 * spans stay in their edits until Accept copies them. A caller runs SetChoice, then Execute, then
 * reads Choice. SetChoice has to come first because showing the dialog scans the folders it
 * stored.
 */
#include "windows/qt/SelectSpacecraftsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtPrompter.h"
#include "foundation/qt/QtText.h"
#include "model/TrajectoryImport.h"
#include "windows/qt/FloatEdit.h"

namespace kestrane {

namespace {

constexpr const char* MoreFilesHint = "get more spacecraft data files";

// One radio button: Name becomes the object name, Caption the visible text, and Mode the button's
// id in modes_.
struct TModeItem {
    const char* Name;
    const char* Caption;
    TSpacecraftTrajectoryMode Mode;
};
// The order here is the order on screen. The id comes from Mode and not from the position, so rows
// can be rearranged without changing what a button selects.
constexpr TModeItem ModeItems[] = {
    {"RBNone", "none", TSpacecraftTrajectoryMode::stmNone},
    {"RBPast", "for the past", TSpacecraftTrajectoryMode::stmPast},
    {"RBFuture", "for the future", TSpacecraftTrajectoryMode::stmFuture},
    {"RBAll", "past and future", TSpacecraftTrajectoryMode::stmAll},
    {"RBUser", "user defined", TSpacecraftTrajectoryMode::stmUser},
};

QPushButton* MoveButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

QListWidget* NameList(const char* name, const char* caption, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(caption);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// The value is a length in days and the edit itself gives the direction, so 0 is the least value
// allowed. The upper limit of 1e99 is there only to leave the length practically unbounded.
TFloatEdit* SpanEdit(const char* name, const char* caption, QWidget* parent) {
    auto* edit = new TFloatEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    edit->SetDigits(3);
    edit->SetMinValue(0);
    edit->SetMaxValue(1e99L);
    edit->SetValue(0);
    return edit;
}

// Items are added in the order of the names, so a row number in the widget is also the index in
// the matching list of lists_. Clearing drops the selection too, so a caller that wants a row
// chosen sets it after the refill.
void Fill(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& name : names) list->addItem(ToQString(name));
}

// The rows come in the order Qt reports the selected items, which need not be ascending. An empty
// selection gives an empty vector.
std::vector<std::size_t> ChosenRows(const QListWidget* list) {
    std::vector<std::size_t> rows;
    for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(static_cast<std::size_t>(list->row(item)));
    return rows;
}

// The source list of a move takes the focus and chooses the given entry alone.
void ChooseAfterMove(QListWidget* list, std::optional<std::size_t> row) {
    // Without a row the list keeps the focus but ends with nothing chosen.
    list->setFocus();
    list->clearSelection();
    if (row) list->setCurrentRow(static_cast<int>(*row), QItemSelectionModel::ClearAndSelect);
}

}  // namespace

// messageBoxes_ is declared before prompter_ and so is built first, which lets prompter_ take its
// pointer. In the body, the Build methods must run before ChooseMode, which uses userSpans_, and
// before ShowLists, which uses both lists and the four move buttons.
TSelectSpacecraftsDlg::TSelectSpacecraftsDlg(QWidget* parent)
    : QDialog(parent),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      messageBoxes_(std::make_unique<TQtPrompter>(this)),
      prompter_(messageBoxes_.get()),
      switches_(*this) {
    setWindowTitle("Spacecrafts");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildLists());
    auto* settings = new QHBoxLayout;
    settings->addWidget(BuildTrajectoryGroup());
    settings->addWidget(BuildUserSpans());
    layout->addLayout(settings);
    planetocentric_ = new QCheckBox("show planetocentric trajectories on high zoomed plots", this);
    planetocentric_->setObjectName("CBPlanetocentric");
    switches_.Bind(
        planetocentric_, [this] { return showPlanetocentric_; }, [this](bool on) { showPlanetocentric_ = on; });
    layout->addWidget(planetocentric_);
    layout->addLayout(BuildBottomRow());
    UseStandardQuestions();
    ChooseMode(mode_);
    switches_.ShowAll();
    ShowLists();
}

QGridLayout* TSelectSpacecraftsDlg::BuildLists() {
    available_ = NameList("LBAvailable", "available", this);
    selected_ = NameList("LBSelected", "selected", this);
    add_ = MoveButton("SBAdd", ">", this);
    addAll_ = MoveButton("SBAddAll", ">>", this);
    remove_ = MoveButton("SBRemove", "<", this);
    removeAll_ = MoveButton("SBRemoveAll", "<<", this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {add_, addAll_, remove_, removeAll_}) moves->addWidget(button);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("available", this), 0, 0);
    lists->addWidget(new QLabel("selected", this), 0, 2);
    lists->addWidget(available_, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(selected_, 1, 2);

    connect(add_, &QPushButton::clicked, this, GuardedSlot([this] { MoveToSelected(); }));
    connect(addAll_, &QPushButton::clicked, this, GuardedSlot([this] { MoveAllToSelected(); }));
    connect(remove_, &QPushButton::clicked, this, GuardedSlot([this] { MoveToAvailable(); }));
    connect(removeAll_, &QPushButton::clicked, this, GuardedSlot([this] { MoveAllToAvailable(); }));
    // A plain double click has already selected its row, so the move behind the button finds it
    // among the chosen rows.
    connect(available_, &QListWidget::itemDoubleClicked, this, GuardedSlot([this] { MoveToSelected(); }));
    connect(selected_, &QListWidget::itemDoubleClicked, this, GuardedSlot([this] { MoveToAvailable(); }));
    return lists;
}

QGroupBox* TSelectSpacecraftsDlg::BuildTrajectoryGroup() {
    auto* trajectory = new QGroupBox("trajectory", this);
    trajectory->setObjectName("RGTrajectory");
    auto* items = new QVBoxLayout(trajectory);
    modes_ = new QButtonGroup(this);
    for (const TModeItem& item : ModeItems) {
        auto* radio = new QRadioButton(item.Caption, trajectory);
        radio->setObjectName(item.Name);
        // The id is the enum value, which the binding below casts back to a mode. Qt takes an id
        // of -1 as a request to assign one itself, so no mode may have that value.
        modes_->addButton(radio, static_cast<int>(item.Mode));
        items->addWidget(radio);
    }
    switches_.Bind(
        modes_, [this] { return static_cast<int>(mode_); },
        [this](int id) { ChooseMode(static_cast<TSpacecraftTrajectoryMode>(id)); });
    return trajectory;
}

QGroupBox* TSelectSpacecraftsDlg::BuildUserSpans() {
    userSpans_ = new QGroupBox("user defined", this);
    userSpans_->setObjectName("GBUserDefined");
    daysBackEdit_ = SpanEdit("EDaysBack", "days back", userSpans_);
    daysAheadEdit_ = SpanEdit("EDaysAhead", "days ahead", userSpans_);
    auto* spans = new QGridLayout(userSpans_);
    auto* backLabel = new QLabel("days back", userSpans_);
    backLabel->setObjectName("LDaysBack");
    auto* aheadLabel = new QLabel("days ahead", userSpans_);
    aheadLabel->setObjectName("LDaysAhead");
    spans->addWidget(backLabel, 0, 0);
    spans->addWidget(daysBackEdit_, 0, 1);
    spans->addWidget(aheadLabel, 1, 0);
    spans->addWidget(daysAheadEdit_, 1, 1);
    // The empty third row takes the spare height and keeps both edits at the top of the box.
    spans->setRowStretch(2, 1);
    return userSpans_;
}

QHBoxLayout* TSelectSpacecraftsDlg::BuildBottomRow() {
    auto* moreFiles = new QToolButton(this);
    moreFiles->setObjectName("SBMoreFiles");
    moreFiles->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    moreFiles->setToolTip(MoreFilesHint);
    moreFiles->setAccessibleName(MoreFilesHint);
    auto* importTrajectory = new QPushButton("Import trajectory...", this);
    importTrajectory->setObjectName("BImportTrajectory");
    importTrajectory->setAccessibleName("Import trajectory");
    importTrajectory->setToolTip(
        "make a spacecraft file from a JPL Horizons vector table or a CCSDS orbit ephemeris message");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(moreFiles);
    bottom->addWidget(importTrajectory);
    bottom->addStretch();
    bottom->addWidget(buttons);

    connect(moreFiles, &QToolButton::clicked, this, GuardedSlot([this] { OpenFilesPage(); }));
    connect(importTrajectory, &QPushButton::clicked, this, GuardedSlot([this] { ImportTrajectory(); }));
    // "OK" passes through Accept so that the spans are read before the dialog closes; "Cancel"
    // needs no such step.
    connect(buttons, &QDialogButtonBox::accepted, this, GuardedSlot([this] { Accept(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return bottom;
}

void TSelectSpacecraftsDlg::UseStandardQuestions() {
    // A cancelled file dialog returns a null string, which becomes the empty path that
    // ImportTrajectory takes as a cancel.
    chooseTrajectory_ = [](QWidget* owner) {
        return ToStdString(QFileDialog::getOpenFileName(owner, "Import trajectory", QString(),
                                                        "trajectory files (*.txt *.csv *.oem *.kvn);;all files (*)"));
    };
    askName_ = [](QWidget* owner, const std::string& proposed) -> std::optional<std::string> {
        bool ok = false;
        const QString name = QInputDialog::getText(
            owner, "Import trajectory", "name of the spacecraft:", QLineEdit::Normal, ToQString(proposed), &ok);
        // The flag tells "Cancel" from an empty line confirmed with "OK"; the empty line is
        // returned as a name and judged by the caller.
        if (!ok) return std::nullopt;
        return ToStdString(name);
    };
}

TSelectSpacecraftsDlg::~TSelectSpacecraftsDlg() = default;

// The spans go both into the edits and into the members, so Choice returns the given values even
// if "OK" is never pressed. The folders are only stored here; they are read when the dialog is
// shown.
void TSelectSpacecraftsDlg::SetChoice(const TSpacecraftChoice& choice, const TSpacecraftFolders& folders) {
    lists_.ClearSelected();
    ChooseMode(choice.Mode);
    daysAheadEdit_->SetValue(choice.DaysAhead);
    daysBackEdit_->SetValue(choice.DaysBack);
    daysAhead_ = choice.DaysAhead;
    daysBack_ = choice.DaysBack;
    showPlanetocentric_ = choice.Planetocentric;
    // Copies mode_ and showPlanetocentric_ into the radio buttons and the check box, so both must
    // be set before this call.
    switches_.ShowAll();
    for (const std::string& name : choice.Selected) lists_.AddSelected(name);
    folders_ = folders;
    ShowLists();
}

bool TSelectSpacecraftsDlg::Execute() {
    return exec() == QDialog::Accepted;
}

// The lists, mode and switch change with each click and "Cancel" does not restore them, so a
// caller that wants to honour a cancel reads this only after Execute returned true.
TSpacecraftChoice TSelectSpacecraftsDlg::Choice() const {
    TSpacecraftChoice choice;
    choice.Selected = lists_.Selected();
    choice.Mode = mode_;
    choice.DaysBack = daysBack_;
    choice.DaysAhead = daysAhead_;
    choice.Planetocentric = showPlanetocentric_;
    return choice;
}

void TSelectSpacecraftsDlg::SetFilesUrl(const std::string& url) {
    // A refused address also replaces one set earlier: the result is the default, not the previous
    // value.
    filesUrl_ = IsWebAddress(url) ? url : DefaultSpacecraftFilesUrl;
}

void TSelectSpacecraftsDlg::SetPrompter(TPrompter* prompter) {
    // The dialog swaps a null pointer for its own message boxes, while the two edits receive the
    // pointer as given, null included. A prompter passed in must outlive its use here.
    prompter_ = prompter ? prompter : messageBoxes_.get();
    daysBackEdit_->SetPrompter(prompter);
    daysAheadEdit_->SetPrompter(prompter);
}

void TSelectSpacecraftsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // An exception must not travel through Qt's event dispatch, so the scan, which reads the disk,
    // runs inside Guarded.
    Guarded([this] { Rescan(); });
}

// Reads the folders stored by SetChoice and redraws both lists, which clears whatever rows were
// chosen in them.
void TSelectSpacecraftsDlg::Rescan() {
    std::vector<std::string> names;
    for (const TSpacecraftFile& file : FindSpacecraftFiles(folders_)) names.push_back(file.Name);
    lists_.FillAvailable(names);
    ShowLists();
}

void TSelectSpacecraftsDlg::MoveToSelected() {
    // The chosen rows have to be read before ShowLists, because the refill clears the selection.
    // The returned row is the one to choose in the source list afterwards, so it is applied after
    // the refill.
    const auto row = lists_.MoveToSelected(ChosenRows(available_));
    ShowLists();
    ChooseAfterMove(available_, row);
}

void TSelectSpacecraftsDlg::MoveAllToSelected() {
    lists_.MoveAllToSelected();
    ShowLists();
    available_->setFocus();
}

void TSelectSpacecraftsDlg::MoveToAvailable() {
    // Mirrors MoveToSelected with the lists exchanged, and depends on the same order of steps.
    const auto row = lists_.MoveToAvailable(ChosenRows(selected_));
    ShowLists();
    ChooseAfterMove(selected_, row);
}

void TSelectSpacecraftsDlg::MoveAllToAvailable() {
    lists_.MoveAllToAvailable();
    ShowLists();
    selected_->setFocus();
}

void TSelectSpacecraftsDlg::ChooseMode(TSpacecraftTrajectoryMode mode) {
    mode_ = mode;
    // Disabling the group leaves the numbers in its edits, so they are still there when the user
    // returns to a mode that uses them, and Accept reads them in every mode.
    userSpans_->setEnabled(UsesUserSpans(mode));
}

void TSelectSpacecraftsDlg::OpenFilesPage() {
    // Strict mode makes a malformed address invalid instead of letting Qt repair it.
    const QUrl url(ToQString(filesUrl_), QUrl::StrictMode);
    const bool web = url.isValid() && (url.scheme() == "https" || url.scheme() == "http");
    // The opener is called only for http and https. A "file:" address, for example, leads straight
    // to the message without reaching the desktop.
    if (!web || !openUrl_(url)) prompter_->Error("The web page " + filesUrl_ + " could not be opened.");
}

// Reading, naming and confirming all come before the save, so leaving at any of these steps writes
// nothing.
void TSelectSpacecraftsDlg::ImportTrajectory() {
    const std::string file = chooseTrajectory_(this);
    if (file.empty()) return;
    TSpacecraftFileData imported;
    try {
        // The file is read before a name is asked for, so the user is not questioned about a file
        // that cannot be used.
        imported = ImportTrajectoryFile(file);
    } catch (const Exception& e) {
        prompter_->Error(e.what());
        return;
    }
    std::string name = imported.Name;
    std::filesystem::path target;
    // Asked again until the name is one a file can have or the user cancels.
    for (;;) {
        const std::optional<std::string> answer = askName_(this, name);
        if (!answer) return;
        // The answer replaces the proposal, so after a refusal the question opens with the user's
        // own text to correct. Each failed round reports its reason first; only a usable name or a
        // cancel ends the loop.
        name = *answer;
        try {
            target = ImportedSpacecraftPath(folders_, name);
            break;
        } catch (const Exception& e) {
            prompter_->Error(e.what());
        }
    }
    std::error_code error;
    // This overload of exists reports trouble through the error code and returns false instead of
    // throwing. The question is asked only when the target is known to exist, and a "no" ends the
    // import.
    if (std::filesystem::exists(target, error) &&
        !prompter_->Confirm("The spacecraft file \"" + target.filename().string() +
                            "\" already exists.\r\nReplace it?"))
        return;
    // The searches below use the returned name, not the one typed. The data is moved out here, so
    // imported must not be read afterwards.
    const std::string saved = SaveImportedSpacecraft(folders_, name, std::move(imported));
    // The rescan has to come before the search, since a newly written file is not yet in lists_.
    Rescan();
    // The new spacecraft is chosen: moved to "selected" unless it stands there already.
    const std::vector<std::string>& available = lists_.Available();
    const auto found = std::find(available.begin(), available.end(), saved);
    if (found != available.end()) {
        // The distance from the start is the row to move: with "A", "B" and "C" available and "C"
        // saved, it is 2, so only the third entry moves.
        lists_.MoveToSelected({static_cast<std::size_t>(found - available.begin())});
        ShowLists();
    }
    const std::vector<std::string>& selected = lists_.Selected();
    // This search runs whether or not a move took place, so a replaced spacecraft that was already
    // in "selected" gets chosen too. If the name is not found, the list is left with nothing
    // chosen.
    const auto at = std::find(selected.begin(), selected.end(), saved);
    selected_->setFocus();
    selected_->clearSelection();
    if (at != selected.end())
        selected_->setCurrentRow(static_cast<int>(at - selected.begin()), QItemSelectionModel::ClearAndSelect);
}

void TSelectSpacecraftsDlg::Accept() {
    // This is the only place where the edits reach the members, so after "Cancel" Choice still
    // returns the earlier spans. The copy comes before accept(), which ends the dialog.
    daysBack_ = daysBackEdit_->Value();
    daysAhead_ = daysAheadEdit_->Value();
    accept();
}

// Has to follow each change of lists_, otherwise row numbers taken from the widgets would no
// longer match its entries.
void TSelectSpacecraftsDlg::ShowLists() {
    Fill(available_, lists_.Available());
    Fill(selected_, lists_.Selected());
    // These checks take no selection, so the single-move buttons share the state of the "all"
    // buttons and do not follow which rows are chosen. A click with nothing chosen passes an empty
    // set of rows.
    add_->setEnabled(lists_.CanMoveToSelected());
    addAll_->setEnabled(lists_.CanMoveToSelected());
    remove_->setEnabled(lists_.CanMoveToAvailable());
    removeAll_->setEnabled(lists_.CanMoveToAvailable());
}

}  // namespace kestrane
