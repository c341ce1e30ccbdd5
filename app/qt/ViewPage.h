#pragma once
// The View page: grid, view plane, the Show... switches with their colours,
// background colour, centre, zoom, rotation, and the buttons of the
// description and monitor windows.

#include <QWidget>
#include <string_view>

#include "app/qt/SecondaryWindows.h"
#include "engine/SolarSystem.h"
#include "foundation/qt/SwitchBindings.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QSlider;
class QSpinBox;
class QToolButton;

namespace kestrane {

class TColorSwatch;
class TOrreryHub;
class TWindowDialogs;

class TViewPage : public QWidget {
    Q_OBJECT
public:
    TViewPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent = nullptr);

private:
    TColorSwatch* Swatch(const QString& name, const QString& hint, TColor TSolarSystem::*field, QWidget* owner);
    QGroupBox* BuildGridGroup();
    QGroupBox* BuildPlaneGroup();
    QGroupBox* BuildShowGroup();
    // The colour or button beside a switch of "&show", if it has one.
    QWidget* BuildShowExtra(std::string_view controlName, QGroupBox* group);
    QGroupBox* BuildBackgroundGroup();
    QGroupBox* BuildCenterGroup();
    QGroupBox* BuildDimensionGroup();
    QGroupBox* BuildRotateGroup();
    QGroupBox* BuildWindowsGroup();
    void WireHub();
    // Every control from the engine (UpdateControls).
    void ShowAll();
    // The controls that a view change may move: plane rules, centre, zoom, rotation.
    void ShowView();
    void ShowWindowAvailability(TSecondaryWindow window, bool available);
    void ShowWindowShown(TSecondaryWindow window, bool shown);
    // "&old elements": the switch that dims bodies whose elements are old, and how old.
    QGroupBox* BuildOldElementsGroup();

    TOrreryHub& hub_;
    TWindowDialogs& dialogs_;
    QButtonGroup* grid_;
    QButtonGroup* plane_;
    QAbstractButton* radial_;
    TSwitchBindings switches_;
    TColorSwatch* gridColor_;
    TColorSwatch* axesColor_;
    TColorSwatch* perpendicularColor_;
    TColorSwatch* backgroundColor_;
    QToolButton* lines_;
    QComboBox* center_;
    QSlider* dim_;
    QGroupBox* rotate_;
    QSlider* rotX_;
    QSlider* rotZ_;
    QToolButton* description_;
    QCheckBox* descriptionOnTop_;
    QToolButton* monitor_;
    QCheckBox* monitorOnTop_;
    QCheckBox* dimOldElements_;
    QSpinBox* oldElementsYears_;
};

}  // namespace kestrane
