#pragma once
// The windows and dialogs that the main window opens but that live in their
// own units. The main window shows a button or action for each; it stays
// disabled until the window plugs in with TOrreryHub::SetWindowAvailable.

#include <QMetaType>

namespace kestrane {

enum class TSecondaryWindow {
    Monitor,        // SBMonitor (toggle), CBMonitorStayOnTop
    Description,    // SBDescription (toggle), CBDescriptionStayOnTop
    Selection,      // "Add", "Rem.", "Clear", "Show all objects" of "&Other objects"
    DataFiles,      // "Data file"
    Lines,          // SBLines ":::"
    Satellites,     // SBShowSatellites ":::"
    Spacecraft,     // SBShowSpacecrafts ":::"
    Print,          // ActPrint
    SaveAsBitmap,   // ActSaveAsBitmap
    SaveAnimation,  // ActSaveAnimation
    Tracks,         // ActTracks
};

}  // namespace kestrane

Q_DECLARE_METATYPE(kestrane::TSecondaryWindow)
