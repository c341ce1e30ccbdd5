/*
 * Connects the catalogue selection window and the background loader to the orrery: requests from
 * the hub open the window or start a read, and the results go to the list of other objects and to
 * the hub's state. Choosing single bodies runs inside a modal window and finishes there, while
 * showing the whole catalogue finishes later in AllObjectsRead or AllObjectsFailed. state_ decides
 * what a press or an ended read means. Steps that may open or close the table are followed by
 * ReportTable, which tells the hub whether a catalogue is open.
 */
#include "app/qt/CataloguePlug.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>
#include <optional>

#include "app/qt/OrreryHub.h"
#include "catalogue/qt/AllElementsLoader.h"
#include "catalogue/qt/CatalogueGridModel.h"
#include "catalogue/qt/SelectObjectForm.h"
#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

TCataloguePlug::TCataloguePlug(TOrreryHub& hub, TPrompter& prompter, QWidget& owner)
    : hub_(hub),
      prompter_(prompter),
      owner_(owner),
      form_(new TSelectObjectForm(&owner)),
      loader_(std::make_unique<TAllElementsLoader>()),
      objects_(hub.State().OtherObjects()) {
    connect(&hub_, &TOrreryHub::windowRequested, this, GuardedSlot([this](TSecondaryWindow w) {
        if (w == TSecondaryWindow::Selection) Add();
        if (w == TSecondaryWindow::DataFiles) ChooseDataFile();
    }));
    connect(&hub_, &TOrreryHub::showAllObjectsRequested, this, GuardedSlot([this](bool down) {
        ShowAllObjects(down);
        // The press is the edit; the bodies the table gives later are not.
        hub_.State().MarkModified();
    }));
    // The bodies are moved out of the shared object instead of copied, so this slot has to stay
    // the one consumer of what the signal carries.
    connect(
        loader_.get(), &TAllElementsLoader::loaded, this,
        GuardedSlot([this](const std::shared_ptr<TCatalogueBodies>& bodies) { AllObjectsRead(std::move(*bodies)); }));
    connect(loader_.get(), &TAllElementsLoader::failed, this,
            GuardedSlot([this](const QString& message) { AllObjectsFailed(message); }));
    hub_.State().Plug(*this);
    hub_.SetWindowAvailable(TSecondaryWindow::Selection, true);
    hub_.SetWindowAvailable(TSecondaryWindow::DataFiles, true);
}

TCataloguePlug::~TCataloguePlug() {
    hub_.State().Unplug(*this);
    // A load still running is waited for; what it read is not taken.
    loader_->disconnect(this);
    loader_.reset();
    // With the loader's signals cut above, ReadEnded can no longer run for an unfinished read, so
    // the busy cursor it would have taken back is taken back here.
    if (state_.Reading()) QApplication::restoreOverrideCursor();
    // The form is also a child of the owner; deleting it here removes it from the owner's
    // children. The plug must therefore be destroyed before the owner deletes them.
    delete form_;
}

// --- settings and documents ------------------------------------------------

void TCataloguePlug::ApplySettings(const TSettings& settings) {
    try {
        form_->OpenTable(settings.DatabasePath, settings.Table);
    } catch (const std::exception& e) {
        prompter_.Error(e.what());
    }
    ReportTable();
}

void TCataloguePlug::CollectSettings(TSettings& settings) const {
    settings.DatabasePath = form_->Selection().Database();
    settings.Table = form_->Selection().TableName();
}

void TCataloguePlug::ApplyDocument(const TDocument& document, TDocumentVersion version) {
    const TWindowBlock& w = document.Window;
    // The table comes before the button, because ShowAllObjects looks at whether a table is open.
    // When DocumentTable gives nothing, the table in use stays as it is.
    if (const auto table = TCataloguePlugState::DocumentTable(w, version)) OpenDocumentTable(*table);
    hub_.ShowAllObjectsDown(w.ShowAllObjects);
    // Called directly and not through the request handler, which would mark the document as
    // modified.
    ShowAllObjects(w.ShowAllObjects);
}

void TCataloguePlug::CollectDocument(TDocument& document) const {
    document.Window.ShowAllObjects = state_.Down();
    document.Window.Database = form_->Selection().Database();
    document.Window.Table = form_->Selection().TableName();
}

void TCataloguePlug::OpenDocumentTable(const TDocumentTable& table) {
    try {
        form_->OpenTable(table.Database, table.Table);
    } catch (const std::exception&) {
        // Silently: the scene is loaded all the same, without a catalogue.
        form_->CloseTable();
        form_->Selection().Table().SetDatabase(TCataloguePlugState::AfterOpening(table, false).Database);
        form_->Selection().Table().ClearTableName();
    }
    ReportTable();
}

void TCataloguePlug::ReportTable() {
    hub_.CatalogueOpened(form_->Selection().IsOpen());
}

// --- "&Other objects" -------------------------------------------------------

void TCataloguePlug::Add() {
    // The model gets the engine's current date before the window opens.
    form_->Model().SetAgeDate(hub_.Engine().JD());
    const bool accepted = form_->exec() == QDialog::Accepted;
    // "Data &file" inside the window may have switched the table.
    ReportTable();
    if (accepted) AddChosenBodies();
    // New bodies take the colour of the swatch.
    objects_.SetColor(objects_.Color());
    hub_.State().MinorBodiesAdded();
}

void TCataloguePlug::AddChosenBodies() {
    // Declining the question or stopping the read leaves the list as it was; Add still runs its
    // remaining steps afterwards.
    const int chosen = form_->ChosenCount();
    std::optional<QProgressDialog> progress;
    // 2000 chosen bodies are added without a question or a progress window; 2001 bring up both.
    if (chosen > AddsWithoutAsking) {
        if (!prompter_.Confirm("Add all " + std::to_string(chosen) + " chosen objects to the list?")) return;
        progress.emplace(QStringLiteral("Reading the chosen objects..."), QStringLiteral("Cancel"), 0, chosen, &owner_);
        progress->setObjectName(QStringLiteral("AddProgress"));
        progress->setWindowTitle(QStringLiteral("Add"));
        progress->setWindowModality(Qt::WindowModal);
        // Qt would otherwise wait four seconds by default before showing the window, and with it
        // the Cancel button.
        progress->setMinimumDuration(0);
    }
    // The progress window keeps the program answering, a termination signal
    // included: the main window closing stops the reading as Cancel does.
    const auto goOn = [&](int done, int) {
        // Without a progress window the reading runs to its end and cannot be cancelled.
        if (!progress) return true;
        progress->setValue(done);
        QCoreApplication::processEvents();
        return !progress->wasCanceled() && owner_.isVisible();
    };
    const TSelectObjectForm::TChosenBodies bodies = form_->ChooseBodies(goOn);
    if (progress) progress->reset();
    // A stopped read is dropped as a whole, including the bodies read so far.
    if (bodies.Stopped) return;
    objects_.AddBodies(bodies.Bodies);
    if (bodies.WithoutOrbit > 0) {
        prompter_.Inform(std::to_string(bodies.WithoutOrbit) +
                         " of the chosen objects were left out: their elements describe no orbit (an eccentricity "
                         "of 0 or more and a perihelion distance above 0 are needed).");
    }
}

void TCataloguePlug::ChooseDataFile() {
    const bool chosen = form_->ChooseDataFile();
    // Reported before Add opens the selection window, and also when the dialog was cancelled.
    ReportTable();
    if (chosen) Add();
}

// --- "Show all objects" -----------------------------------------------------

void TCataloguePlug::ShowAllObjects(bool down) {
    const TCatalogueSelection& table = form_->Selection();
    switch (state_.Press(down, table.IsOpen())) {
        case TCataloguePlugState::TPress::ShowNone:
            objects_.ShowAllObjects(false, {});
            hub_.State().BodiesChanged();
            return;
        case TCataloguePlugState::TPress::WaitForTable: return;
        // Override cursors form a stack, and ReadEnded pops one when the last read ends. LoadAgain
        // therefore pushes none: the cursor of the read under way still stands.
        case TCataloguePlugState::TPress::Load: QApplication::setOverrideCursor(Qt::WaitCursor); break;
        case TCataloguePlugState::TPress::LoadAgain: break;
    }
    loader_->Start(table.Database(), table.TableName(), table.IndexName());
}

TCataloguePlugState::TReadEnd TCataloguePlug::ReadEnded(bool succeeded) {
    const TCataloguePlugState::TReadEnd end = state_.ReadEnded(succeeded);
    // A superseded read has a successor still running, so the busy cursor stays for that one.
    if (end != TCataloguePlugState::TReadEnd::Superseded) QApplication::restoreOverrideCursor();
    return end;
}

void TCataloguePlug::AllObjectsRead(TCatalogueBodies bodies) {
    // ReadEnded has to run even when the bodies are dropped, since it keeps the state and the
    // cursor in step.
    if (ReadEnded(true) != TCataloguePlugState::TReadEnd::Show) return;
    objects_.ShowAllObjects(true, std::move(bodies));
    TMainWindowState& state = hub_.State();
    state.WithoutEdits([&state] { state.BodiesChanged(); });
}

void TCataloguePlug::AllObjectsFailed(const QString& message) {
    if (ReadEnded(false) != TCataloguePlugState::TReadEnd::Fail) return;
    // The button comes up and the catalogue bodies are emptied before the message appears, so the
    // scene behind it already matches the failure.
    hub_.ShowAllObjectsDown(false);
    objects_.ShowAllObjects(false, {});
    hub_.State().BodiesChanged();
    prompter_.Error(ToStdString(message));
}

}  // namespace kestrane
