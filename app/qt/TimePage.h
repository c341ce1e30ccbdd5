#pragma once
// The Time page: the step value and its unit, the date and time entries with
// the spin button, "N", "Z" and real time, the Julian Date, and the
// animation buttons. Each control makes one call into the main window's
// state; the page shows the state again when the hub says it changed.

#include <QWidget>

#include "foundation/qt/SwitchBindings.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kestrane {

class TOrreryHub;
class TSpinButton;

class TTimePage : public QWidget {
    Q_OBJECT
public:
    TTimePage(TOrreryHub& hub, QWidget* parent = nullptr);

protected:
    // Focus changes of the entries: a date entry shows the current date when
    // it gets the focus; every entry is taken when it loses it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* BuildTimeGroup();
    // The step entry and the unit buttons.
    QHBoxLayout* BuildUnitRow(QGroupBox* group);
    // The spin button, date and time with "N", "Z" and real time.
    QGridLayout* BuildDateGrid(QGroupBox* group);
    QGroupBox* BuildAnimateGroup();
    QGroupBox* BuildMotionGroup();
    void WireEntries();
    void WireSwitches();
    void WireHub();
    void ShowDate();
    void ShowEntries();
    void ShowSettings();
    void TakeEntry(QLineEdit* entry);

    TOrreryHub& hub_;
    QLineEdit* timeValue_;
    QLineEdit* date_;
    QLineEdit* time_;
    QLabel* stepText_;
    QLabel* jd_;
    QButtonGroup* units_;
    bool unitWasDown_ = false;  // the unit button pressed last was down already
    TSpinButton* spin_;
    QToolButton* realTime_;
    QToolButton* start_;
    QToolButton* stop_;
    QToolButton* pause_;
    QToolButton* invert_;
    QCheckBox* applyDeltaT_;
    QCheckBox* perturbed_;
    TSwitchBindings switches_;
};

}  // namespace kestrane
