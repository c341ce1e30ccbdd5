#pragma once
// Whether the scene changed since it was opened or saved: a listener that
// sits between the main window's state and the widgets' listener, passes
// every report on, and takes the reports of a changed scene (date, view,
// bodies, colours, time settings) as a change unless the state is quiet
// (reading a document, animation and real-time ticks, which are no edits).

#include "app/MainWindowState.h"

namespace kestrane {

class TModifiedTracker : public TMainWindowListener {
public:
    explicit TModifiedTracker(TMainWindowListener& target) : target_(&target) {}
    void SetTarget(TMainWindowListener& target) { target_ = &target; }

    bool Modified() const { return modified_; }
    // The scene is as opened or saved (or edited, for a change the reports miss).
    void SetModified(bool modified);

    // While one of these lives, reports pass without counting as changes.
    class TQuiet {
    public:
        explicit TQuiet(TModifiedTracker& tracker) : tracker_(tracker) { ++tracker_.quiet_; }
        ~TQuiet() { --tracker_.quiet_; }
        TQuiet(const TQuiet&) = delete;
        TQuiet& operator=(const TQuiet&) = delete;

    private:
        TModifiedTracker& tracker_;
    };

    void DateShown() override;
    void TimeEntriesReset() override { target_->TimeEntriesReset(); }
    void TimeSettingsChanged() override;
    void ViewChanged() override;
    void ControlsChanged() override;
    void MinorBodiesChanged(bool chooseLast) override { target_->MinorBodiesChanged(chooseLast); }
    void PlacementChanged() override { target_->PlacementChanged(); }
    void DocumentNameChanged() override { target_->DocumentNameChanged(); }
    void ModifiedChanged() override { target_->ModifiedChanged(); }

private:
    void Changed();

    TMainWindowListener* target_;
    bool modified_ = false;
    int quiet_ = 0;
};

}  // namespace kestrane
