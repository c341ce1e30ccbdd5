#pragma once
// The Objects page: the Sun, the planets, satellites and spacecraft with
// their colours, "All" and "None", and the group "&Other objects" of the
// minor bodies in the scene.

#include <QWidget>
#include <array>

#include "app/OtherObjects.h"
#include "app/qt/SecondaryWindows.h"
#include "foundation/qt/QtPrompter.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QToolButton;

namespace kestrane {

class TColorSwatch;
class TOrreryHub;
class TWindowDialogs;

class TObjectsPage : public QWidget {
    Q_OBJECT
public:
    TObjectsPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent = nullptr);

private:
    // Every control from the engine (UpdateControls).
    void ShowAll();
    // The list of named minor bodies from the engine, its last or first entry
    // chosen, and the group's caption.
    void ShowMinorBodies(bool chooseLast);
    // "&Other objects" is usable only while minor bodies may be shown.
    void GateOtherObjects();

    TOrreryHub& hub_;
    // The group's caption and button states come from the rules of
    // "&Other objects"; the page only asks, so its prompter never speaks.
    TQtPrompter prompter_;
    TOtherObjects otherObjectsRules_;
    QCheckBox* sun_;
    TColorSwatch* sunColor_;
    std::array<QCheckBox*, 9> planets_{};
    std::array<TColorSwatch*, 9> planetColors_{};
    QCheckBox* satellites_;
    TColorSwatch* satelliteColor_;
    QCheckBox* spacecraft_;
    TColorSwatch* spacecraftColor_;
    QToolButton* chooseSatellites_;
    QToolButton* chooseSpacecraft_;
    QGroupBox* otherObjects_;
    QListWidget* minorBodies_;
    QToolButton* add_;
    QToolButton* remove_;
    QToolButton* clear_;
    QToolButton* dataFile_;
    QToolButton* showAll_;
    TColorSwatch* minorBodyColor_;
};

}  // namespace kestrane
