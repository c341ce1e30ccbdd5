/*
 * Forwards scene reports to the target before marking the scene modified, which is announced only
 * when the flag flips.
 */
#include "app/ModifiedTracker.h"

namespace kestrane {

void TModifiedTracker::SetModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    target_->ModifiedChanged();
}

void TModifiedTracker::Changed() {
    // A count rather than a flag, so nested TQuiet objects hold until the last ends.
    if (quiet_ == 0) SetModified(true);
}

void TModifiedTracker::DateShown() {
    target_->DateShown();
    Changed();
}

void TModifiedTracker::TimeSettingsChanged() {
    target_->TimeSettingsChanged();
    Changed();
}

void TModifiedTracker::ViewChanged() {
    target_->ViewChanged();
    Changed();
}

void TModifiedTracker::ControlsChanged() {
    target_->ControlsChanged();
    Changed();
}

}  // namespace kestrane
