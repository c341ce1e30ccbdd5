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

QRadioButton* MakeRadio(const QString& objectName, const QString& caption, QButtonGroup* group, int id,
                        QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(objectName);
    radio->setAccessibleName(caption);
    group->addButton(radio, id);
    return radio;
}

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

void SetSlider(QSlider* slider, int value) {
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

template <typename Layout>
Layout* Tight(Layout* layout) {
    TightenGroupLayout(layout);
    return layout;
}

}  // namespace

TViewPage::TViewPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent) : QWidget(parent), hub_(hub) {
    TMainWindowState& state = hub_.State();

    // A swatch opens the colour dialog preset with its engine colour.
    const auto swatch = [&](const QString& name, const QString& hint, TColor TSolarSystem::*field, QWidget* owner) {
        auto* box = new TColorSwatch(name, hint, owner);
        connect(box, &TColorSwatch::pressed, this, GuardedSlot([this, &dialogs, field] {
                    if (const auto color = dialogs.ChooseColor(hub_.Engine().*field)) {
                        hub_.State().SetViewColor(field, *color);
                    }
                }));
        return box;
    };

    // --- "&Grid" ---
    QGroupBox* gridGroup = MakeGroup(QStringLiteral("GBGrid"), QStringLiteral("&Grid"), this);
    grid_ = new QButtonGroup(this);
    auto* gridLayout = Tight(new QGridLayout(gridGroup));
    gridLayout->addWidget(MakeRadio(QStringLiteral("RBNone"), QStringLiteral("None"), grid_, NoGrid, gridGroup), 0, 0);
    gridLayout->addWidget(
        MakeRadio(QStringLiteral("RBRectangular"), QStringLiteral("Rect."), grid_, RectangularGrid, gridGroup), 0, 1);
    radial_ = MakeRadio(QStringLiteral("RBRadial"), QStringLiteral("Radial"), grid_, RadialGrid, gridGroup);
    gridLayout->addWidget(radial_, 1, 0);
    gridColor_ = swatch(QStringLiteral("ShpGrid"), QStringLiteral("Grid color"), &TSolarSystem::GridColor, gridGroup);
    gridLayout->addWidget(gridColor_, 1, 1, Qt::AlignLeft);

    // --- "&view" ---
    QGroupBox* planeGroup = MakeGroup(QStringLiteral("GBView"), QStringLiteral("&view"), this);
    plane_ = new QButtonGroup(this);
    auto* planeLayout = Tight(new QGridLayout(planeGroup));
    planeLayout->addWidget(MakeRadio(QStringLiteral("RBXY"), QStringLiteral("X-Y-Pl."), plane_, 0, planeGroup), 0, 0);
    planeLayout->addWidget(MakeRadio(QStringLiteral("RBXZ"), QStringLiteral("X-Z-Pl."), plane_, 1, planeGroup), 0, 1);
    planeLayout->addWidget(MakeRadio(QStringLiteral("RBZY"), QStringLiteral("Z-Y-Pl."), plane_, 2, planeGroup), 1, 0);
    planeLayout->addWidget(MakeRadio(QStringLiteral("RB3D"), QStringLiteral("3D"), plane_, 3, planeGroup), 1, 1);

    // --- "&show": the View page's switches of the table, with their colours and lines ---
    QGroupBox* showGroup = MakeGroup(QStringLiteral("GBShow"), QStringLiteral("&show"), this);
    auto* showLayout = Tight(new QGridLayout(showGroup));
    showLayout->setVerticalSpacing(0);
    for (const TShowSwitch& s : ShowSwitches()) {
        if (!s.ControlName.starts_with("CBShow")) continue;
        const int row = static_cast<int>(switches_.size());
        QCheckBox* box = MakeCheckBox(ToQString(s.ControlName), ToQString(s.Caption), showGroup);
        const auto flag = s.Flag;
        connect(box, &QCheckBox::toggled, this, GuardedSlot([&state, flag](bool on) { state.SetSwitch(flag, on); }));
        switches_.emplace_back(box, &s);
        showLayout->addWidget(box, row, 0);
        if (s.ControlName == "CBShowAxes") {
            axesColor_ =
                swatch(QStringLiteral("ShpAxes"), QStringLiteral("Axes color"), &TSolarSystem::AxesColor, showGroup);
            showLayout->addWidget(axesColor_, row, 1);
        } else if (s.ControlName == "CBShowPerpendiculars") {
            perpendicularColor_ = swatch(QStringLiteral("ShpPerpendiculars"), QStringLiteral("Perpendiculars color"),
                                         &TSolarSystem::PerpendicularColor, showGroup);
            showLayout->addWidget(perpendicularColor_, row, 1);
        } else if (s.ControlName == "CBShowDirections") {
            lines_ = MakeButton(QStringLiteral("SBLines"), QStringLiteral(":::"), QStringLiteral("User defined lines"),
                                showGroup);
            connect(lines_, &QToolButton::clicked, this,
                    GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Lines); }));
            showLayout->addWidget(lines_, row, 1);
        }
    }
    showLayout->setColumnStretch(0, 1);

    // --- "&Background color" and "&Center to object" ---
    QGroupBox* backgroundGroup = MakeGroup(QStringLiteral("GBBackground"), QStringLiteral("&Background color"), this);
    backgroundColor_ = swatch(QStringLiteral("ShpBackground"), QStringLiteral("Background color"),
                              &TSolarSystem::BgColor, backgroundGroup);
    Tight(new QHBoxLayout(backgroundGroup))->addWidget(backgroundColor_, 0, Qt::AlignLeft);

    QGroupBox* centerGroup = MakeGroup(QStringLiteral("GBCenter"), QStringLiteral("&Center to object"), this);
    center_ = new QComboBox(centerGroup);
    center_->setObjectName(QStringLiteral("CBCenterObject"));
    center_->setAccessibleName(QStringLiteral("Center to object"));
    for (int entry = 0; entry < CenterEntryCount; ++entry) center_->addItem(ToQString(CenterEntryName(entry)));
    Tight(new QHBoxLayout(centerGroup))->addWidget(center_);
    connect(center_, &QComboBox::activated, this, GuardedSlot([&state](int entry) { state.SetCenterEntry(entry); }));

    // --- "&Dimension" and "&Rotate" ---
    QGroupBox* dimGroup = MakeGroup(QStringLiteral("GBDimension"), QStringLiteral("&Dimension"), this);
    dim_ =
        MakeSlider(QStringLiteral("TBDim"), QStringLiteral("Dimension"), DimPositionMin, DimPositionMax, 8, dimGroup);
    Tight(new QHBoxLayout(dimGroup))->addWidget(dim_);
    connect(dim_, &QSlider::valueChanged, this, GuardedSlot([&state](int p) { state.SetDimPosition(p); }));

    rotate_ = MakeGroup(QStringLiteral("GBRotate"), QStringLiteral("&Rotate"), this);
    rotX_ = MakeSlider(QStringLiteral("TBRotX"), QStringLiteral("Rotate about X"), RotXMin, RotXMax, 15, rotate_);
    rotZ_ = MakeSlider(QStringLiteral("TBRotZ"), QStringLiteral("Rotate about Z"), RotZMin, RotZMax, 30, rotate_);
    auto* rotateLayout = Tight(new QVBoxLayout(rotate_));
    rotateLayout->addWidget(rotX_);
    rotateLayout->addWidget(rotZ_);
    connect(rotX_, &QSlider::valueChanged, this, GuardedSlot([&state](int degrees) { state.SetRotX(degrees); }));
    connect(rotZ_, &QSlider::valueChanged, this, GuardedSlot([&state](int degrees) { state.SetRotZ(degrees); }));

    // --- "&Windows" ---
    QGroupBox* windowsGroup = MakeGroup(QStringLiteral("GBWindows"), QStringLiteral("&Windows"), this);
    description_ =
        MakeButton(QStringLiteral("SBDescription"), QStringLiteral("Description"), QString(), windowsGroup, true);
    descriptionOnTop_ =
        MakeCheckBox(QStringLiteral("CBDescriptionStayOnTop"), QStringLiteral("Stay on top"), windowsGroup);
    monitor_ = MakeButton(QStringLiteral("SBMonitor"), QStringLiteral("Monitor"), QString(), windowsGroup, true);
    monitorOnTop_ = MakeCheckBox(QStringLiteral("CBMonitorStayOnTop"), QStringLiteral("Stay on top"), windowsGroup);
    // Each box under its button: side by side they are wider than the panel.
    auto* windowsLayout = Tight(new QVBoxLayout(windowsGroup));
    for (QWidget* control : {static_cast<QWidget*>(description_), static_cast<QWidget*>(descriptionOnTop_),
                             static_cast<QWidget*>(monitor_), static_cast<QWidget*>(monitorOnTop_)}) {
        windowsLayout->addWidget(control, 0, Qt::AlignLeft);
    }
    for (const auto& [button, box, window] :
         {std::tuple{description_, descriptionOnTop_, TSecondaryWindow::Description},
          std::tuple{monitor_, monitorOnTop_, TSecondaryWindow::Monitor}}) {
        const TSecondaryWindow w = window;
        connect(button, &QToolButton::toggled, this,
                GuardedSlot([this, w](bool shown) { hub_.RequestWindowShown(w, shown); }));
        connect(box, &QCheckBox::toggled, this,
                GuardedSlot([this, w](bool onTop) { hub_.RequestStayOnTop(w, onTop); }));
    }

    // A radio button that goes down chooses; the one that goes up with it says nothing.
    connect(grid_, &QButtonGroup::idToggled, this, GuardedSlot([&state](int mode, bool down) {
                if (down) state.SetGridMode(mode);
            }));
    connect(plane_, &QButtonGroup::idToggled, this, GuardedSlot([&state](int plane, bool down) {
                if (down) state.SetPlane(static_cast<TPlane>(plane));
            }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing);
    for (QWidget* group : {gridGroup, planeGroup, showGroup, MakeOldElementsGroup(), backgroundGroup, centerGroup,
                           dimGroup, rotate_, windowsGroup}) {
        layout->addWidget(group);
    }
    layout->addStretch(1);

    connect(&hub_, &TOrreryHub::controlsChanged, this, &TViewPage::ShowAll);
    connect(&hub_, &TOrreryHub::viewChanged, this, &TViewPage::ShowView);
    connect(&hub_, &TOrreryHub::windowAvailabilityChanged, this, &TViewPage::ShowWindowAvailability);
    connect(&hub_, &TOrreryHub::windowShownChanged, this, &TViewPage::ShowWindowShown);
    for (const TSecondaryWindow w :
         {TSecondaryWindow::Lines, TSecondaryWindow::Description, TSecondaryWindow::Monitor}) {
        ShowWindowAvailability(w, hub_.WindowAvailable(w));
    }
    connect(&hub_, &TOrreryHub::windowStayOnTopChanged, this, [this](TSecondaryWindow window, bool onTop) {
        if (window == TSecondaryWindow::Description) ShowChecked(descriptionOnTop_, onTop);
        if (window == TSecondaryWindow::Monitor) ShowChecked(monitorOnTop_, onTop);
    });
    ShowAll();
}

void TViewPage::ShowView() {
    const TSolarSystem& engine = hub_.Engine();
    const int plane = static_cast<int>(engine.Plane());
    if (QAbstractButton* button = plane_->button(plane)) ShowChecked(button, true);
    const bool threeD = engine.Plane() == TPlane::D3;
    rotate_->setVisible(threeD);
    radial_->setEnabled(!threeD);
    if (QAbstractButton* button = grid_->button(engine.GridMode)) ShowChecked(button, true);
    if (const int entry = CenterEntryOfBody(engine.CenterObject()); entry >= 0) center_->setCurrentIndex(entry);
    // A slider being dragged shows where the hand is.
    if (!dim_->isSliderDown()) SetSlider(dim_, hub_.State().DimPosition());
    if (!rotX_->isSliderDown()) SetSlider(rotX_, RotPosition(engine.RotX()));
    if (!rotZ_->isSliderDown()) SetSlider(rotZ_, RotPosition(engine.RotZ()));
}

void TViewPage::ShowAll() {
    const TSolarSystem& engine = hub_.Engine();
    ShowView();
    gridColor_->SetColor(engine.GridColor);
    backgroundColor_->SetColor(engine.BgColor);
    axesColor_->SetColor(engine.AxesColor);
    perpendicularColor_->SetColor(engine.PerpendicularColor);
    for (const auto& [box, s] : switches_) ShowChecked(box, engine.*(s->Flag));
    const TSettings& settings = hub_.State().Settings();
    ShowChecked(dimOldElements_, settings.DimOldElements);
    const QSignalBlocker quiet(oldElementsYears_);
    oldElementsYears_->setValue(settings.OldElementsYears);
}

QGroupBox* TViewPage::MakeOldElementsGroup() {
    TMainWindowState& state = hub_.State();
    QGroupBox* group = MakeGroup(QStringLiteral("GBOldElements"), QStringLiteral("&old elements"), this);
    dimOldElements_ =
        MakeCheckBox(QStringLiteral("CBDimOldElements"), QStringLiteral("Dim bodies with elements older than"), group);
    oldElementsYears_ = new QSpinBox(group);
    oldElementsYears_->setObjectName(QStringLiteral("SEOldElementsYears"));
    oldElementsYears_->setAccessibleName(QStringLiteral("Years of age of dimmed elements"));
    oldElementsYears_->setRange(1, MaxOldElementsYears);
    oldElementsYears_->setSuffix(QStringLiteral(" years"));
    auto* layout = Tight(new QHBoxLayout(group));
    layout->addWidget(dimOldElements_);
    layout->addWidget(oldElementsYears_);
    layout->addStretch(1);
    connect(dimOldElements_, &QCheckBox::toggled, this,
            GuardedSlot([this, &state](bool on) { state.SetOldElements(on, oldElementsYears_->value()); }));
    connect(oldElementsYears_, &QSpinBox::valueChanged, this,
            GuardedSlot([this, &state](int years) { state.SetOldElements(dimOldElements_->isChecked(), years); }));
    return group;
}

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

void TViewPage::ShowWindowShown(TSecondaryWindow window, bool shown) {
    if (window == TSecondaryWindow::Description) ShowChecked(description_, shown);
    if (window == TSecondaryWindow::Monitor) ShowChecked(monitor_, shown);
}

}  // namespace kestrane
