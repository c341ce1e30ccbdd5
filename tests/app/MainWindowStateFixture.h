#pragma once
// The main window's state without widgets, in a temporary program folder,
// with timers fired by hand and a listener that counts what it hears: the
// fixture of the state's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowState.h"
#include "foundation/FileBytes.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane::testing {

struct TCountingListener : TMainWindowListener {
    void DateShown() override { ++Dates; }
    void TimeEntriesReset() override { ++EntryResets; }
    void TimeSettingsChanged() override { ++TimeSettings; }
    void ViewChanged() override { ++Views; }
    void ControlsChanged() override { ++Controls; }
    void PlacementChanged() override { ++Placements; }
    void MinorBodiesChanged(bool chooseLast) override { MinorBodyLists.push_back(chooseLast); }
    int Dates = 0, EntryResets = 0, TimeSettings = 0, Views = 0, Controls = 0, Placements = 0;
    std::vector<bool> MinorBodyLists;  // each report's chooseLast
};

// A plugged secondary window that records what the state gives it and adds
// its own part to saved documents.
struct TRecordingWindow : TSceneWindow {
    void ApplyDocument(const TDocument& document, TDocumentVersion version) override {
        Applied = document;
        AppliedVersion = version;
    }
    void CollectDocument(TDocument& document) const override { document.Window.MonitorBody = MonitorBody; }
    void SceneChanged(const TSolarSystem&) override { ++Refreshes; }
    void ApplySettings(const TSettings& settings) override { SettingsTable = settings.Table; }
    void CollectSettings(TSettings& settings) const override { settings.MonitorLeft = 77; }
    TDocument Applied;
    TDocumentVersion AppliedVersion = TDocumentVersion::Unknown;
    std::string MonitorBody = "Io (J I)";
    std::string SettingsTable;
    int Refreshes = 0;
};

inline std::unique_ptr<TAsteroid> Ceres() {
    return std::make_unique<TAsteroid>("Ceres", CeresLikeElements(), 0x008080);
}

class MainWindowStateTest : public ::testing::Test {
protected:
    MainWindowStateTest() : MainWindowStateTest(true) {}
    explicit MainWindowStateTest(bool programFolderWritable)
        : program("program"),
          user("user"),
          state(engine, TProgramFolders(program.Prefix(), user.Prefix(), programFolderWritable), prompter, animation,
                realTime, [this] { return clock; }) {
        state.SetListener(&listener);
    }

    // A scene of the fixtures, in manual mode (their window block asks for real time).
    static TSceneValues Values() {
        TSceneValues values;
        values.Window.RealTime = false;
        return values;
    }

    std::string Shown() const { return DateTimeText(state.CurrentDate()); }
    void WriteDocument(const std::string& file, const TSceneValues& values, TDocumentVersion version) {
        WriteFileAtomically(file, DocumentOf(values, version));
    }

    TSolarSystem engine;
    TTempFolder program;
    TTempFolder user;
    TScriptedPrompter prompter;
    TManualTimer animation;
    TManualTimer realTime;
    TDateRec clock = Date(2010, 6, 1, 12, 30);
    TCountingListener listener;
    TMainWindowState state;
};

}  // namespace kestrane::testing
