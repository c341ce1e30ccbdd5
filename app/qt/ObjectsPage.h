#pragma once
// The Objects page: the Sun, the planets, satellites and spacecraft with
// their colours, "All" and "None", and the group "&Other objects" of the
// minor bodies in the scene.

#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "app/qt/SecondaryWindows.h"
#include "foundation/qt/SwitchBindings.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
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
    // A box of one of the engine's show switches (app/ViewControls.h).
    QCheckBox* SwitchBox(std::string_view controlName, QWidget* owner);
    // A swatch of a colour-table slot.
    TColorSwatch* SlotSwatch(const QString& name, const QString& hint, int slot, QWidget* owner);
    QGroupBox* BuildSunGroup();
    QGroupBox* BuildPlanetGroup();
    // The satellites' and the spacecraft's rows from `row` on.
    void BuildSatelliteRows(QGroupBox* group, QGridLayout* layout, int row);
    QHBoxLayout* BuildAllNoneRow(QGroupBox* group);
    QGroupBox* BuildOtherObjectsGroup();
    void WireOtherObjects();
    // A key of the minor-body list that does what `gate` does.
    void AddListKey(Qt::Key key, const char* name, QToolButton* gate, std::function<void()> effect);
    void WireHub();
    void ShowWindowButtons();
    // Every control from the engine (UpdateControls).
    void ShowAll();
    // The list of named minor bodies from the engine, its last or first entry
    // chosen, and the group's caption.
    void ShowMinorBodies(bool chooseLast);
    // "&Other objects" is usable only while minor bodies may be shown.
    void GateOtherObjects();

    TOrreryHub& hub_;
    TWindowDialogs& dialogs_;
    TSwitchBindings switches_;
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
