/*
 * Builds the panel that controls how the scene is drawn and keeps it in step with the engine.
 * Changes go out through hub_.State() or as window requests to the hub; the hub's signals come
 * back to ShowAll, ShowView and the window handlers, which set the controls from the engine, the
 * settings or the signal's values. The Build methods fill the widget pointers, so all of them must
 * run before WireHub and ShowAll use those pointers. Values shown from the engine must not be
 * taken for user input, so sliders and the years box are set with their signals blocked.
 */
#include "app/qt/ViewPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "app/ViewControls.h"
#include "app/qt/Controls.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PageParts.h"
#include "app/qt/WindowDialogs.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// The id is the number the button group reports for this button, so callers choose ids that mean
// something to the setter they bind.
QRadioButton* MakeRadio(const QString& objectName, const QString& caption, QButtonGroup* group, int id,
                        QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(objectName);
    radio->setAccessibleName(caption);
    group->addButton(radio, id);
    return radio;
}

// The tick spacing is also the page step, so a page key moves by one mark: 15 for the X rotation,
// 30 for the Z rotation. The range is set before the caller connects valueChanged, so a value
// clipped into the range is not sent on as a change.
QSlider* MakeSlider(const QString& objectName, const QString& spokenName, int minimum, int maximum, int tick,
                    QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(objectName);
    slider->setAccessibleName(spokenName);
    slider->setRange(minimum, maximum);
    slider->setTickInterval(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(tick);
    return slider;
}

// Moves a slider without emitting valueChanged. Otherwise each refresh would run the connected
// setter and write the slider's whole-number position back into the state.
void SetSlider(QSlider* slider, int value) {
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

// Returns the layout with its own type, so a caller can create, tighten and use it in one
// expression.
template <typename Layout>
Layout* Tight(Layout* layout) {
    TightenGroupLayout(layout);
    return layout;
}

}  // namespace

// The hub and the dialogs are held by reference and must outlive the page.
TViewPage::TViewPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), hub_(hub), dialogs_(dialogs), switches_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing);
    // A braced list is evaluated left to right, so the groups are created in the order they are
    // shown. Qt's default tab order follows creation order, so reordering this list changes both.
    for (QWidget* group :
         {BuildGridGroup(), BuildPlaneGroup(), BuildShowGroup(), BuildOldElementsGroup(), BuildBackgroundGroup(),
          BuildCenterGroup(), BuildDimensionGroup(), BuildRotateGroup(), BuildWindowsGroup()}) {
        layout->addWidget(group);
    }
    // The stretch takes the spare height and keeps the groups together at the top.
    layout->addStretch(1);
    // Both calls use widgets made above, so they cannot move before the loop.
    WireHub();
    ShowAll();
}

// A swatch opens the colour dialog preset with its engine colour.
TColorSwatch* TViewPage::Swatch(const QString& name, const QString& hint, TColor TSolarSystem::*field, QWidget* owner) {
    // The member pointer picks which engine colour the swatch stands for, so one method serves the
    // grid, axes, perpendiculars and background. The swatch does not recolour itself after a
    // choice; ShowAll sets its colour from the engine.
    auto* swatch = new TColorSwatch(name, hint, owner);
    connect(swatch, &TColorSwatch::pressed, this, GuardedSlot([this, field] {
                // The colour is read when the swatch is pressed, not when it is built, so the
                // dialog starts from the current one. A cancelled dialog gives no value and
                // changes nothing.
                if (const auto color = dialogs_.ChooseColor(hub_.Engine().*field)) {
                    hub_.State().SetViewColor(field, *color);
                }
            }));
    return swatch;
}

// --- "&Grid" and "&view" ----------------------------------------------------------

QGroupBox* TViewPage::BuildGridGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBGrid"), QStringLiteral("&Grid"), this);
    grid_ = new QButtonGroup(this);
    auto* layout = Tight(new QGridLayout(group));
    // The grid mode constants serve as button ids, so the id of the chosen button can go to
    // SetGridMode as it is.
    layout->addWidget(MakeRadio(QStringLiteral("RBNone"), QStringLiteral("None"), grid_, NoGrid, group), 0, 0);
    layout->addWidget(
        MakeRadio(QStringLiteral("RBRectangular"), QStringLiteral("Rect."), grid_, RectangularGrid, group), 0, 1);
    // Kept in a field because ShowView disables it in the 3D view.
    radial_ = MakeRadio(QStringLiteral("RBRadial"), QStringLiteral("Radial"), grid_, RadialGrid, group);
    layout->addWidget(radial_, 1, 0);
    gridColor_ = Swatch(QStringLiteral("ShpGrid"), QStringLiteral("Grid color"), &TSolarSystem::GridColor, group);
    layout->addWidget(gridColor_, 1, 1, Qt::AlignLeft);
    switches_.Bind(
        grid_, [this] { return hub_.Engine().GridMode; }, [this](int mode) { hub_.State().SetGridMode(mode); });
    return group;
}

QGroupBox* TViewPage::BuildPlaneGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBView"), QStringLiteral("&view"), this);
    plane_ = new QButtonGroup(this);
    auto* layout = Tight(new QGridLayout(group));
    // The ids 0 to 3 must match the values of TPlane, because the binding below casts between the
    // two in both directions. Renumbering either side alone would select the wrong plane.
    layout->addWidget(MakeRadio(QStringLiteral("RBXY"), QStringLiteral("X-Y-Pl."), plane_, 0, group), 0, 0);
    layout->addWidget(MakeRadio(QStringLiteral("RBXZ"), QStringLiteral("X-Z-Pl."), plane_, 1, group), 0, 1);
    layout->addWidget(MakeRadio(QStringLiteral("RBZY"), QStringLiteral("Z-Y-Pl."), plane_, 2, group), 1, 0);
    layout->addWidget(MakeRadio(QStringLiteral("RB3D"), QStringLiteral("3D"), plane_, 3, group), 1, 1);
    switches_.Bind(
        plane_, [this] { return static_cast<int>(hub_.Engine().Plane()); },
        [this](int plane) { hub_.State().SetPlane(static_cast<TPlane>(plane)); });
    return group;
}

// --- "&show": the View page's switches of the table, with their colours and lines ---

QGroupBox* TViewPage::BuildShowGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBShow"), QStringLiteral("&show"), this);
    auto* layout = Tight(new QGridLayout(group));
    layout->setVerticalSpacing(0);
    int row = 0;
    for (const TShowSwitch& s : ShowSwitches()) {
        // The table also serves switches outside this group. A skipped one takes no row, since row
        // advances only after a switch is placed.
        if (!s.ControlName.starts_with("CBShow")) continue;
        // The member pointer is copied so that the lambdas hold it by value and do not refer to
        // the loop's table entry.
        const auto flag = s.Flag;
        layout->addWidget(switches_.Bind(
                              MakeCheckBox(ToQString(s.ControlName), ToQString(s.Caption), group),
                              [this, flag] { return hub_.Engine().*flag; },
                              [this, flag](bool on) { hub_.State().SetSwitch(flag, on); }),
                          row, 0);
        // Column 1 stays empty for a switch that has nothing beside it.
        if (QWidget* extra = BuildShowExtra(s.ControlName, group)) layout->addWidget(extra, row, 1);
        ++row;
    }
    // The captions take the spare width, which pushes the colours and the button to the right
    // edge.
    layout->setColumnStretch(0, 1);
    return group;
}

// Picks the extra by control name and also stores it in its field. These fields are set nowhere
// else, yet ShowAll and ShowWindowAvailability use them unchecked, so the switch table must keep
// all three names.
QWidget* TViewPage::BuildShowExtra(std::string_view controlName, QGroupBox* group) {
    if (controlName == "CBShowAxes") {
        return axesColor_ =
                   Swatch(QStringLiteral("ShpAxes"), QStringLiteral("Axes color"), &TSolarSystem::AxesColor, group);
    }
    if (controlName == "CBShowPerpendiculars") {
        return perpendicularColor_ = Swatch(QStringLiteral("ShpPerpendiculars"), QStringLiteral("Perpendiculars color"),
                                            &TSolarSystem::PerpendicularColor, group);
    }
    if (controlName == "CBShowDirections") {
        lines_ =
            MakeButton(QStringLiteral("SBLines"), QStringLiteral(":::"), QStringLiteral("User defined lines"), group);
        connect(lines_, &QToolButton::clicked, this,
                GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Lines); }));
        return lines_;
    }
    return nullptr;
}

// --- "&Background color" and "&Center to object" --------------------------------

QGroupBox* TViewPage::BuildBackgroundGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBBackground"), QStringLiteral("&Background color"), this);
    backgroundColor_ =
        Swatch(QStringLiteral("ShpBackground"), QStringLiteral("Background color"), &TSolarSystem::BgColor, group);
    Tight(new QHBoxLayout(group))->addWidget(backgroundColor_, 0, Qt::AlignLeft);
    return group;
}

QGroupBox* TViewPage::BuildCenterGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBCenter"), QStringLiteral("&Center to object"), this);
    center_ = new QComboBox(group);
    center_->setObjectName(QStringLiteral("CBCenterObject"));
    center_->setAccessibleName(QStringLiteral("Center to object"));
    // Entries are added in numeric order, so the index in the box is the entry number that
    // SetCenterEntry takes.
    for (int entry = 0; entry < CenterEntryCount; ++entry) center_->addItem(ToQString(CenterEntryName(entry)));
    Tight(new QHBoxLayout(group))->addWidget(center_);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // ShowView can therefore select an entry without blocking signals.
    connect(center_, &QComboBox::activated, this,
            GuardedSlot([this](int entry) { hub_.State().SetCenterEntry(entry); }));
    return group;
}

// --- "&Dimension" and "&Rotate" ------------------------------------------------------

QGroupBox* TViewPage::BuildDimensionGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBDimension"), QStringLiteral("&Dimension"), this);
    dim_ = MakeSlider(QStringLiteral("TBDim"), QStringLiteral("Dimension"), DimPositionMin, DimPositionMax, 8, group);
    Tight(new QHBoxLayout(group))->addWidget(dim_);
    // A slider reports each step of a drag by default, so the zoom follows the hand and does not
    // wait for release.
    connect(dim_, &QSlider::valueChanged, this, GuardedSlot([this](int p) { hub_.State().SetDimPosition(p); }));
    return group;
}

QGroupBox* TViewPage::BuildRotateGroup() {
    // The group itself is kept in a field because ShowView hides it as a whole outside the 3D
    // view.
    rotate_ = MakeGroup(QStringLiteral("GBRotate"), QStringLiteral("&Rotate"), this);
    rotX_ = MakeSlider(QStringLiteral("TBRotX"), QStringLiteral("Rotate about X"), RotXMin, RotXMax, 15, rotate_);
    rotZ_ = MakeSlider(QStringLiteral("TBRotZ"), QStringLiteral("Rotate about Z"), RotZMin, RotZMax, 30, rotate_);
    auto* layout = Tight(new QVBoxLayout(rotate_));
    layout->addWidget(rotX_);
    layout->addWidget(rotZ_);
    connect(rotX_, &QSlider::valueChanged, this, GuardedSlot([this](int degrees) { hub_.State().SetRotX(degrees); }));
    connect(rotZ_, &QSlider::valueChanged, this, GuardedSlot([this](int degrees) { hub_.State().SetRotZ(degrees); }));
    return rotate_;
}

// --- "&Windows" -------------------------------------------------------------------------

QGroupBox* TViewPage::BuildWindowsGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBWindows"), QStringLiteral("&Windows"), this);
    description_ = MakeButton(QStringLiteral("SBDescription"), QStringLiteral("Description"), QString(), group, true);
    descriptionOnTop_ = MakeCheckBox(QStringLiteral("CBDescriptionStayOnTop"), QStringLiteral("Stay on top"), group);
    monitor_ = MakeButton(QStringLiteral("SBMonitor"), QStringLiteral("Monitor"), QString(), group, true);
    monitorOnTop_ = MakeCheckBox(QStringLiteral("CBMonitorStayOnTop"), QStringLiteral("Stay on top"), group);
    // Each box under its button: side by side they are wider than the panel.
    auto* layout = Tight(new QVBoxLayout(group));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(description_), static_cast<QWidget*>(descriptionOnTop_),
                             static_cast<QWidget*>(monitor_), static_cast<QWidget*>(monitorOnTop_)}) {
        layout->addWidget(control, 0, Qt::AlignLeft);
    }
    // The windows keep whether they are shown and on top; the hub reports it back.
    for (const auto& [button, box, window] :
         {std::tuple{description_, descriptionOnTop_, TSecondaryWindow::Description},
          std::tuple{monitor_, monitorOnTop_, TSecondaryWindow::Monitor}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the window is
        // copied into an ordinary constant.
        const TSecondaryWindow w = window;
        connect(button, &QToolButton::toggled, this,
                GuardedSlot([this, w](bool shown) { hub_.RequestWindowShown(w, shown); }));
        connect(box, &QCheckBox::toggled, this,
                GuardedSlot([this, w](bool onTop) { hub_.RequestStayOnTop(w, onTop); }));
    }
    return group;
}

// --- what the page shows ------------------------------------------------------------------

void TViewPage::WireHub() {
    // The first signal refreshes everything, colours and settings included; viewChanged refreshes
    // only what a change of view can move.
    connect(&hub_, &TOrreryHub::controlsChanged, this, &TViewPage::ShowAll);
    connect(&hub_, &TOrreryHub::viewChanged, this, &TViewPage::ShowView);
    connect(&hub_, &TOrreryHub::windowAvailabilityChanged, this, &TViewPage::ShowWindowAvailability);
    connect(&hub_, &TOrreryHub::windowShownChanged, this, &TViewPage::ShowWindowShown);
    // The signal reports later changes only, so the present availability is asked for once here.
    for (const TSecondaryWindow w :
         {TSecondaryWindow::Lines, TSecondaryWindow::Description, TSecondaryWindow::Monitor}) {
        ShowWindowAvailability(w, hub_.WindowAvailable(w));
    }
    // Only these two windows have a box for staying on top; the signal is ignored for others.
    connect(&hub_, &TOrreryHub::windowStayOnTopChanged, this, [this](TSecondaryWindow window, bool onTop) {
        if (window == TSecondaryWindow::Description) ShowChecked(descriptionOnTop_, onTop);
        if (window == TSecondaryWindow::Monitor) ShowChecked(monitorOnTop_, onTop);
    });
}

void TViewPage::ShowView() {
    const TSolarSystem& engine = hub_.Engine();
    // The plane and grid buttons, and the switches with them.
    switches_.ShowAll();
    const bool threeD = engine.Plane() == TPlane::D3;
    // Rotation is offered in the 3D view only, and the radial grid only in the flat views.
    rotate_->setVisible(threeD);
    radial_->setEnabled(!threeD);
    // A negative entry means that the centre body has no line in the box, which then keeps its
    // previous selection.
    if (const int entry = CenterEntryOfBody(engine.CenterObject()); entry >= 0) center_->setCurrentIndex(entry);
    // A slider being dragged shows where the hand is.
    if (!dim_->isSliderDown()) SetSlider(dim_, hub_.State().DimPosition());
    if (!rotX_->isSliderDown()) SetSlider(rotX_, RotPosition(engine.RotX()));
    if (!rotZ_->isSliderDown()) SetSlider(rotZ_, RotPosition(engine.RotZ()));
}

// Includes ShowView, so a full refresh follows the same rules for plane, centre and held sliders.
void TViewPage::ShowAll() {
    const TSolarSystem& engine = hub_.Engine();
    ShowView();
    gridColor_->SetColor(engine.GridColor);
    backgroundColor_->SetColor(engine.BgColor);
    axesColor_->SetColor(engine.AxesColor);
    perpendicularColor_->SetColor(engine.PerpendicularColor);
    const TSettings& settings = hub_.State().Settings();
    ShowChecked(dimOldElements_, settings.DimOldElements);
    // Blocks the box until the end of the method; otherwise setValue would call SetOldElements
    // with values that were only being displayed.
    const QSignalBlocker quiet(oldElementsYears_);
    oldElementsYears_->setValue(settings.OldElementsYears);
}

// --- "&old elements" ----------------------------------------------------------------------

QGroupBox* TViewPage::BuildOldElementsGroup() {
    // The handlers below keep this reference, so the state must live as long as the page can send
    // signals.
    TMainWindowState& state = hub_.State();
    QGroupBox* group = MakeGroup(QStringLiteral("GBOldElements"), QStringLiteral("&old elements"), this);
    dimOldElements_ =
        MakeCheckBox(QStringLiteral("CBDimOldElements"), QStringLiteral("Dim bodies with elements older than"), group);
    oldElementsYears_ = new QSpinBox(group);
    oldElementsYears_->setObjectName(QStringLiteral("SEOldElementsYears"));
    oldElementsYears_->setAccessibleName(QStringLiteral("Years of age of dimmed elements"));
    // A new spin box holds 0, so this raises it to 1. The handler is connected further down and
    // does not see that change.
    oldElementsYears_->setRange(1, MaxOldElementsYears);
    oldElementsYears_->setSuffix(QStringLiteral(" years"));
    auto* layout = Tight(new QHBoxLayout(group));
    layout->addWidget(dimOldElements_);
    layout->addWidget(oldElementsYears_);
    layout->addStretch(1);
    // SetOldElements takes the switch and the years together, so each handler adds the other
    // control's current value. With the box ticked, going from 30 to 31 years sends true and 31.
    connect(dimOldElements_, &QCheckBox::toggled, this,
            GuardedSlot([this, &state](bool on) { state.SetOldElements(on, oldElementsYears_->value()); }));
    connect(oldElementsYears_, &QSpinBox::valueChanged, this,
            GuardedSlot([this, &state](int years) { state.SetOldElements(dimOldElements_->isChecked(), years); }));
    return group;
}

// Description and Monitor each enable their button and their box as a pair, while Lines has just a
// button. Windows without controls on this page fall to the default and are ignored.
void TViewPage::ShowWindowAvailability(TSecondaryWindow window, bool available) {
    switch (window) {
        case TSecondaryWindow::Lines: lines_->setEnabled(available); break;
        case TSecondaryWindow::Description:
            description_->setEnabled(available);
            descriptionOnTop_->setEnabled(available);
            break;
        case TSecondaryWindow::Monitor:
            monitor_->setEnabled(available);
            monitorOnTop_->setEnabled(available);
            break;
        default: break;
    }
}

// Lines is not handled because its button only requests the window and does not show whether it is
// open.
void TViewPage::ShowWindowShown(TSecondaryWindow window, bool shown) {
    if (window == TSecondaryWindow::Description) ShowChecked(description_, shown);
    if (window == TSecondaryWindow::Monitor) ShowChecked(monitor_, shown);
}

}  // namespace kestrane
