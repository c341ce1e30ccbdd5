/*
 * Hands engine state to a dialog, runs it and takes the result over only after Execute returned
 * true; the satellites dialog gets the engine's own planets instead and needs no step afterwards.
 */
#include "windows/DialogSteps.h"

namespace kestrane {

bool EditUserLines(TSolarSystem& engine, TUserLinesDialog& dialog) {
    dialog.SetLines(engine.DirectionList);
    if (!dialog.Execute()) return false;
    engine.DirectionList.AssignList(dialog.Lines());
    return true;
}

bool ChooseSatellites(TSolarSystem& engine, TSatellitesDialog& dialog) {
    dialog.SetPlanets(engine.PlanetsList);
    return dialog.Execute();
}

bool ChooseSpacecraft(TSolarSystem& engine, TSpacecraftDialog& dialog, const TSpacecraftFolders& folders,
                      TPrompter& prompter) {
    dialog.SetChoice(SpacecraftChoiceOf(engine), folders);
    if (!dialog.Execute()) return false;
    // These are the same folders the dialog offered its files from, so the chosen names are looked
    // up there again.
    const std::vector<std::string> errors = ApplySpacecraftChoice(engine, dialog.Choice(), folders);
    if (!errors.empty()) {
        std::string text = "These spacecraft files could not be read and are not shown:";
        for (const std::string& error : errors) text += "\n" + error;
        prompter.Error(text);
    }
    return true;
}

}  // namespace kestrane
