#pragma once
// What the main window's buttons ":::" of the user-defined lines, the
// satellites and the spacecraft do with the engine before and after their
// dialogs. Each dialog is reached through a small interface that the window
// in windows/qt implements (and a test fakes), so that each button is one
// call here followed by a repaint.

#include "engine/SolarSystem.h"
#include "foundation/Prompter.h"
#include "windows/SpacecraftChoice.h"

namespace kestrane {

// "User defined lines": edits a working copy of lines.
class TUserLinesDialog {
public:
    virtual ~TUserLinesDialog() = default;
    // Replaces the working lines with copies of `lines`.
    virtual void SetLines(const TDirectionList& lines) = 0;
    // Shows the dialog modally; true on "OK".
    virtual bool Execute() = 0;
    virtual const TDirectionList& Lines() const = 0;
};

// "Show satellites": sets Visible of the satellites of the planets on "OK".
class TSatellitesDialog {
public:
    virtual ~TSatellitesDialog() = default;
    // Remembers the planets and shows their satellites' Visible.
    virtual void SetPlanets(TOEObjectList& planets) = 0;
    // Shows the dialog modally; true on "OK", after the satellites took the boxes' states.
    virtual bool Execute() = 0;
};

// "Spacecrafts": chooses spacecraft files and the trajectory settings.
class TSpacecraftDialog {
public:
    virtual ~TSpacecraftDialog() = default;
    // The chosen spacecraft and settings to start from, and the folders whose
    // ".spc" files the dialog offers (scanned again each time it is shown).
    virtual void SetChoice(const TSpacecraftChoice& choice, const TSpacecraftFolders& folders) = 0;
    // Shows the dialog modally; true on "OK".
    virtual bool Execute() = 0;
    // The choice as the dialog was closed with "OK".
    virtual TSpacecraftChoice Choice() const = 0;
};

// The lines button: the dialog edits a copy of the engine's lines, which
// take copies of the dialog's lines only on "OK". Returns whether "OK" was
// pressed; the window repaints in either case.
bool EditUserLines(TSolarSystem& engine, TUserLinesDialog& dialog);

// The satellites button: the dialog works on the engine's planets. Returns
// whether "OK" was pressed; the window repaints in either case.
bool ChooseSatellites(TSolarSystem& engine, TSatellitesDialog& dialog);

// The spacecraft button: the dialog starts from the engine's spacecraft and
// trajectory settings; on "OK" the engine's spacecraft are replaced by the
// chosen ones read from the folders, the settings copied and the scene
// recalculated. Files that fail to load are named in one error message after
// the others have been loaded. Returns whether "OK" was pressed: then the
// window repaints and refreshes the monitor. "Cancel" changes nothing.
bool ChooseSpacecraft(TSolarSystem& engine, TSpacecraftDialog& dialog, const TSpacecraftFolders& folders,
                      TPrompter& prompter);

}  // namespace kestrane
