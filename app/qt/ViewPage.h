#pragma once
// The View page: grid, view plane, the Show... switches with their colours,
// background colour, centre, zoom, rotation, and the buttons of the
// description and monitor windows.

#include <QWidget>
#include <vector>

#include "app/qt/SecondaryWindows.h"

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
struct TShowSwitch;

class TViewPage : public QWidget {
    Q_OBJECT
public:
    TViewPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent = nullptr);

private:
    // Every control from the engine (UpdateControls).
    void ShowAll();
    // The controls that a view change may move: plane rules, centre, zoom, rotation.
    void ShowView();
    void ShowWindowAvailability(TSecondaryWindow window, bool available);
    void ShowWindowShown(TSecondaryWindow window, bool shown);
    // "&old elements": the switch that dims bodies whose elements are old, and how old.
    QGroupBox* MakeOldElementsGroup();

    TOrreryHub& hub_;
    QButtonGroup* grid_;
    QButtonGroup* plane_;
    QAbstractButton* radial_;
    std::vector<std::pair<QCheckBox*, const TShowSwitch*>> switches_;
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
