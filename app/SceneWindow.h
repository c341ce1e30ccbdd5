#pragma once
// The secondary windows' share of a scene and of the settings: the monitor
// window (its body, whether it is shown, its place), the description window
// (its text, colour, visibility and place) and the selection window with the
// catalogue table ("Show all objects", the table of the settings and of older
// documents). Each of these windows plugs into the main window's state as a
// TSceneWindow; the state calls every plugged window at the points below.
//
// Values that no plugged window takes are kept by the state as they were
// read, so a document or a settings file goes back out with them unchanged.

#include "app/Document.h"
#include "app/Settings.h"
#include "engine/SolarSystem.h"

namespace kestrane {

class TSceneWindow {
public:
    virtual ~TSceneWindow() = default;

    // At start, after "kx.ini" was read: window places, stay-on-top, the
    // catalogue folder and table (the selection window opens the table).
    virtual void ApplySettings(const TSettings&) {}
    // At exit, before "kx.ini" is written.
    virtual void CollectSettings(TSettings&) const {}

    // After a document was read and the time settings of its window block
    // were applied, before its date is shown: the monitor's visibility and
    // body (W5, W6), the description's colour, visibility and text (W7, W8,
    // the description block), the catalogue table of a 1.0 to 1.6 document
    // (W9, W10) and "Show all objects" (W1).
    virtual void ApplyDocument(const TDocument&, TDocumentVersion) {}
    // Before a document is saved.
    virtual void CollectDocument(TDocument&) const {}

    // The date, the centred body or the set of bodies changed: the monitor
    // refreshes from the engine.
    virtual void SceneChanged(const TSolarSystem&) {}
};

}  // namespace kestrane
