/*
 * Builds the page's widgets once and then keeps them in step with the engine. A user action goes
 * out through hub_.State() or a hub request, and the display comes back when a hub signal runs
 * ShowAll, ShowMinorBodies or GateOtherObjects, which read the engine and the hub afresh. The
 * constructor must build all three groups before wiring and filling them, because those steps use
 * the widget pointers the builders set. Switches are registered in switches_, so one call there
 * refreshes all of the bound boxes.
 */
#include "app/qt/ObjectsPage.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

#include "app/ViewControls.h"
#include "app/qt/Controls.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PageParts.h"
#include "app/qt/WindowDialogs.h"
#include "ephemeris/Elements.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// The planet rows in the order of their distance from the Sun, with the
// names of their controls.
struct TPlanetRow {
    // The engine's number of the planet, which also indexes planets_ and planetColors_ and serves
    // as its colour slot. Earth is 0, so this number does not give the row.
    int Body;
    const char* CheckBox;
    const char* Swatch;
};
// Position in the table gives the row: Earth, body 0, stands third. The numbers 0 to 8 occur once
// each and so fill both nine-element arrays of the page; ShowAll uses planetColors_ by body
// number, and a missing row would leave a null pointer there.
constexpr TPlanetRow PlanetRows[] = {
    {1, "CBMercury", "SHMercury"}, {2, "CBVenus", "ShVenus"},     {0, "CBEarth", "SHEarth"},
    {3, "CBMars", "SHMars"},       {4, "CBJupiter", "SHJupiter"}, {5, "CBSaturn", "ShSaturn"},
    {6, "CBUranus", "ShUranus"},   {7, "CBNeptune", "ShNeptune"}, {8, "CBPluto", "ShPluto"},
};

// The vertical spacing has to be set last, because TightenGroupLayout calls setSpacing, which sets
// both directions of a grid.
void Tight(QGridLayout* layout) {
    TightenGroupLayout(layout);
    layout->setVerticalSpacing(0);
}

}  // namespace

TObjectsPage::TObjectsPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), hub_(hub), dialogs_(dialogs), switches_(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing);
    layout->addWidget(BuildSunGroup());
    layout->addWidget(BuildPlanetGroup());
    // Only this group has a stretch factor, so spare height goes to the minor-body list and the
    // groups above keep their size.
    layout->addWidget(BuildOtherObjectsGroup(), 1);
    WireOtherObjects();
    WireHub();
    // The hub's signals report later changes only, so the first state has to be fetched here.
    ShowAll();
}

// --- building blocks ---------------------------------------------------------

QCheckBox* TObjectsPage::SwitchBox(std::string_view controlName, QWidget* owner) {
    // The result is used without a check, so controlName must be a name that FindShowSwitch knows.
    const TShowSwitch* s = FindShowSwitch(controlName);
    // The flag is a pointer to a member of the engine. The box's state is read straight from the
    // engine through it, while a change goes through the state object, as Engine() gives only
    // const access.
    const auto flag = s->Flag;
    return static_cast<QCheckBox*>(switches_.Bind(
        MakeCheckBox(ToQString(s->ControlName), ToQString(s->Caption), owner),
        [this, flag] { return hub_.Engine().*flag; }, [this, flag](bool on) { hub_.State().SetSwitch(flag, on); }));
}

// Works for anything whose colour has a slot number: planets, satellites, spacecraft and minor
// bodies. The slot is captured by value and its present colour is read when the swatch is pressed,
// so the dialog starts from the current one.
TColorSwatch* TObjectsPage::SlotSwatch(const QString& name, const QString& hint, int slot, QWidget* owner) {
    auto* swatch = new TColorSwatch(name, hint, owner);
    // On acceptance the slot and the swatch take the colour; on cancel nothing happens.
    connect(swatch, &TColorSwatch::pressed, this, GuardedSlot([this, slot] {
                if (const auto color = dialogs_.ChooseColor(hub_.Engine().GetObjectColor(slot))) {
                    hub_.State().SetObjectColor(slot, *color);
                }
            }));
    return swatch;
}

// --- the Sun, in a group without caption -------------------------------------

QGroupBox* TObjectsPage::BuildSunGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBSun"), QString(), this);
    sun_ = SwitchBox("CBSun", group);
    sunColor_ = new TColorSwatch(QStringLiteral("ShSun"), QStringLiteral("Sun color"), group);
    // The Sun's colour is a member of the engine, not a numbered slot, so SlotSwatch cannot serve
    // here.
    connect(sunColor_, &TColorSwatch::pressed, this, GuardedSlot([this] {
                if (const auto color = dialogs_.ChooseColor(hub_.Engine().SunColor)) {
                    hub_.State().SetViewColor(&TSolarSystem::SunColor, *color);
                }
            }));
    auto* layout = new QGridLayout(group);
    Tight(layout);
    layout->addWidget(sun_, 0, 0);
    layout->addWidget(sunColor_, 0, 1);
    // The box column takes the spare width, which keeps the swatch at the right edge.
    layout->setColumnStretch(0, 1);
    return group;
}

// --- "&Planets", satellites and spacecraft -------------------------------------

QGroupBox* TObjectsPage::BuildPlanetGroup() {
    QGroupBox* group = MakeGroup(QStringLiteral("GBPlanets"), QStringLiteral("&Planets"), this);
    auto* layout = new QGridLayout(group);
    Tight(layout);
    int row = 0;
    for (const TPlanetRow& p : PlanetRows) {
        const QString name = ToQString(PlanetName(p.Body));
        const auto i = static_cast<std::size_t>(p.Body);
        // Both functions keep their own copy of the body number, since they run long after the
        // loop has ended.
        planets_[i] = static_cast<QCheckBox*>(switches_.Bind(
            MakeCheckBox(QString::fromLatin1(p.CheckBox), name, group),
            [this, body = p.Body] { return hub_.Engine().Planet(body)->Visible; },
            [this, body = p.Body](bool on) { hub_.State().SetPlanetVisible(body, on); }));
        planetColors_[i] = SlotSwatch(QString::fromLatin1(p.Swatch), name + QStringLiteral(" color"), p.Body, group);
        layout->addWidget(planets_[i], row, 0);
        // The row advances only with the second widget, so box and swatch share a row.
        layout->addWidget(planetColors_[i], row++, 1);
    }
    BuildSatelliteRows(group, layout, row);
    // BuildSatelliteRows got a copy of row, so it is still 9 here: planets fill rows 0 to 8,
    // satellites and spacecraft 9 and 10, and the buttons go to row 11 across all three columns.
    layout->addLayout(BuildAllNoneRow(group), row + 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    return group;
}

// Adds two rows that, unlike the planets' rows, use a third column for the button opening a
// selection window. The caller counts on exactly two rows.
void TObjectsPage::BuildSatelliteRows(QGroupBox* group, QGridLayout* layout, int row) {
    satellites_ = SwitchBox("CBSatellites", group);
    satelliteColor_ =
        SlotSwatch(QStringLiteral("ShSatellites"), QStringLiteral("Satellites color"), SatelliteColorSlot, group);
    chooseSatellites_ =
        MakeButton(QStringLiteral("SBShowSatellites"), QStringLiteral(":::"), QStringLiteral("Show satellites"), group);
    spacecraft_ = SwitchBox("CBSpacecrafts", group);
    spacecraftColor_ =
        SlotSwatch(QStringLiteral("ShSpacecrafts"), QStringLiteral("Spacecraft color"), SpacecraftColorSlot, group);
    chooseSpacecraft_ = MakeButton(QStringLiteral("SBShowSpacecrafts"), QStringLiteral(":::"),
                                   QStringLiteral("Show spacecraft"), group);
    for (const auto& [box, swatch, choose] : {std::tuple{satellites_, satelliteColor_, chooseSatellites_},
                                              std::tuple{spacecraft_, spacecraftColor_, chooseSpacecraft_}}) {
        layout->addWidget(box, row, 0);
        layout->addWidget(swatch, row, 1);
        layout->addWidget(choose, row++, 2);
    }
    // The page only asks the hub for the window; ShowWindowButtons keeps the button disabled while
    // that window is not available.
    connect(chooseSatellites_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Satellites); }));
    connect(chooseSpacecraft_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Spacecraft); }));
}

// The returned layout has no parent yet and passes to the group's grid when the caller adds it;
// the buttons already belong to the group.
QHBoxLayout* TObjectsPage::BuildAllNoneRow(QGroupBox* group) {
    QToolButton* all = MakeButton(QStringLiteral("SBSelAll"), QStringLiteral("All"), QString(), group);
    QToolButton* none = MakeButton(QStringLiteral("SBDeselAll"), QStringLiteral("None"), QString(), group);
    auto* row = new QHBoxLayout;
    row->setSpacing(PageSpacing);
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch(1);
    connect(all, &QToolButton::clicked, this, GuardedSlot([this] { hub_.State().ShowAllBodies(true); }));
    connect(none, &QToolButton::clicked, this, GuardedSlot([this] { hub_.State().ShowAllBodies(false); }));
    return row;
}

// --- "&Other objects" -----------------------------------------------------------

QGroupBox* TObjectsPage::BuildOtherObjectsGroup() {
    otherObjects_ =
        MakeGroup(QStringLiteral("GBOtherObjects"), ToQString(hub_.State().OtherObjects().GroupCaption()), this);
    minorBodies_ = new QListWidget(otherObjects_);
    minorBodies_->setObjectName(QStringLiteral("LBObjects"));
    minorBodies_->setAccessibleName(QStringLiteral("Other objects"));
    minorBodies_->setMinimumHeight(48);
    add_ = MakeButton(QStringLiteral("SBAdd"), QStringLiteral("Add"), QString(), otherObjects_);
    remove_ = MakeButton(QStringLiteral("SBRemove"), QStringLiteral("Rem."), QString(), otherObjects_);
    clear_ = MakeButton(QStringLiteral("SBClear"), QStringLiteral("Clear"), QString(), otherObjects_);
    dataFile_ = MakeButton(QStringLiteral("SBDataFile"), QStringLiteral("Data file"), QString(), otherObjects_);
    showAll_ = MakeButton(QStringLiteral("SBShowAllObjects"), QStringLiteral("Show all objects"),
                          QStringLiteral("show all objects of database"), otherObjects_, true);
    minorBodyColor_ = SlotSwatch(QStringLiteral("ShAsteroids"), QStringLiteral("Color of other objects"),
                                 MinorBodyColorSlot, otherObjects_);
    auto* layout = new QGridLayout(otherObjects_);
    Tight(layout);
    // Undoes the zero that Tight has just set, so this must follow it: the buttons here need a gap
    // between their rows.
    layout->setVerticalSpacing(PageSpacing);
    layout->addWidget(minorBodies_, 0, 0, 1, 3);
    layout->addWidget(add_, 1, 0);
    layout->addWidget(remove_, 1, 1);
    layout->addWidget(clear_, 1, 2);
    layout->addWidget(dataFile_, 2, 0, 1, 2);
    layout->addWidget(minorBodyColor_, 2, 2, Qt::AlignCenter);
    layout->addWidget(showAll_, 3, 0, 1, 3);
    // A tool button keeps its preferred width by default; expanding lets the buttons fill their
    // cells under the list.
    for (QToolButton* button : {add_, remove_, clear_, dataFile_, showAll_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return otherObjects_;
}

void TObjectsPage::WireOtherObjects() {
    // "Add" and "Data file" open the selection window and the data files
    // dialog; without them they stay disabled.
    const auto add = [this] { hub_.RequestWindow(TSecondaryWindow::Selection); };
    // The body is identified by its displayed name. With no current item, as in an empty list,
    // nothing is removed.
    const auto remove = [this] {
        if (const QListWidgetItem* item = minorBodies_->currentItem()) {
            hub_.State().RemoveMinorBody(ToStdString(item->text()));
        }
    };
    connect(add_, &QToolButton::clicked, this, GuardedSlot(add));
    connect(dataFile_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::DataFiles); }));
    connect(remove_, &QToolButton::clicked, this, GuardedSlot(remove));
    // The keys share the buttons' functions, so both ways of adding or removing stay the same.
    AddListKey(Qt::Key_Insert, "ActAddObject", add_, add);
    AddListKey(Qt::Key_Delete, "ActRemoveObject", remove_, remove);
    connect(clear_, &QToolButton::clicked, this, GuardedSlot([this] { hub_.State().ClearMinorBodies(); }));
    connect(showAll_, &QToolButton::toggled, this,
            GuardedSlot([this](bool down) { hub_.RequestShowAllObjects(down); }));
    // A click is used and not the change of row, because ShowMinorBodies also sets the row and a
    // refresh must not choose a body.
    connect(minorBodies_, &QListWidget::itemClicked, this,
            GuardedSlot([this](QListWidgetItem* item) { hub_.ChooseMinorBody(item->text()); }));
    // Whether "Rem." may be pressed depends on there being a current row.
    connect(minorBodies_, &QListWidget::currentRowChanged, this, &TObjectsPage::GateOtherObjects);
}

void TObjectsPage::AddListKey(Qt::Key key, const char* name, QToolButton* gate, std::function<void()> effect) {
    // The key works while the list has the focus, only while its button may be pressed.
    auto* action = new QAction(minorBodies_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The default context would catch Insert and Delete anywhere in the window, even while another
    // control has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Being a child of the list is not enough: the shortcut acts only once the action is added to
    // a widget.
    minorBodies_->addAction(action);
    // The action itself stays enabled, so the button is asked at the moment of the key press. A
    // disabled group also makes its buttons report disabled.
    connect(action, &QAction::triggered, this, GuardedSlot([gate, effect = std::move(effect)] {
                if (gate->isEnabled()) effect();
            }));
}

void TObjectsPage::WireHub() {
    connect(&hub_, &TOrreryHub::controlsChanged, this, &TObjectsPage::ShowAll);
    connect(&hub_, &TOrreryHub::dateShown, this, &TObjectsPage::GateOtherObjects);
    connect(&hub_, &TOrreryHub::minorBodiesChanged, this, &TObjectsPage::ShowMinorBodies);
    connect(&hub_, &TOrreryHub::catalogueOpenChanged, this, &TObjectsPage::GateOtherObjects);
    // The button follows the reported state here, while its own toggling sends a request;
    // ShowChecked is the way to show a state that comes from the program.
    connect(&hub_, &TOrreryHub::showAllObjectsChanged, this, [this](bool down) { ShowChecked(showAll_, down); });
    connect(&hub_, &TOrreryHub::windowAvailabilityChanged, this, [this] {
        ShowWindowButtons();
        GateOtherObjects();
    });
    // ShowAll does not touch these two buttons, so their first state is set here.
    ShowWindowButtons();
}

void TObjectsPage::ShowWindowButtons() {
    chooseSatellites_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Satellites));
    chooseSpacecraft_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Spacecraft));
}

// --- what the page shows ---------------------------------------------------------

void TObjectsPage::ShowAll() {
    const TSolarSystem& engine = hub_.Engine();
    switches_.ShowAll();
    sunColor_->SetColor(engine.SunColor);
    for (int body = 0; body < PlanetCount; ++body) {
        planetColors_[static_cast<std::size_t>(body)]->SetColor(engine.Planet(body)->Color);
    }
    satelliteColor_->SetColor(engine.GetObjectColor(SatelliteColorSlot));
    spacecraftColor_->SetColor(engine.GetObjectColor(SpacecraftColorSlot));
    minorBodyColor_->SetColor(engine.GetObjectColor(MinorBodyColorSlot));
    // A full refresh selects the first entry; only minorBodiesChanged can ask for the last.
    ShowMinorBodies(false);
}

// Rebuilds the whole list from the engine. With three bodies the current row becomes 2 when
// chooseLast is true and 0 otherwise; with none there is no current row.
void TObjectsPage::ShowMinorBodies(bool chooseLast) {
    const TOEObjectList& named = hub_.Engine().AsteroidsList;
    // All names in one insertion: the list may hold hundreds of thousands.
    QStringList names;
    names.reserve(static_cast<qsizetype>(named.Count()));
    for (std::size_t i = 0; i < named.Count(); ++i) names.append(ToQString(named[i].Name));
    minorBodies_->clear();
    minorBodies_->addItems(names);
    if (named.Count() > 0) minorBodies_->setCurrentRow(chooseLast ? minorBodies_->count() - 1 : 0);
    otherObjects_->setTitle(ToQString(hub_.State().OtherObjects().GroupCaption()));
    // A list that was empty and stays empty sends no change of row, so the buttons are updated
    // explicitly.
    GateOtherObjects();
}

// Works out every enabled state from scratch, so it may be called at any time and in any order
// once the widgets exist.
void TObjectsPage::GateOtherObjects() {
    // A disabled group disables all controls in it, whatever they are set to below; those settings
    // take effect when the group is enabled again.
    otherObjects_->setEnabled(hub_.Engine().CanShowObjects());
    const bool catalogue = hub_.WindowAvailable(TSecondaryWindow::Selection);
    add_->setEnabled(catalogue);
    dataFile_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::DataFiles));
    const TOtherObjects& rules = hub_.State().OtherObjects();
    // currentRow is -1 without a selection, so CanRemove then receives false.
    remove_->setEnabled(catalogue && rules.CanRemove(minorBodies_->currentRow() >= 0));
    clear_->setEnabled(catalogue && rules.CanClear());
    // All bodies of the catalogue need its table.
    showAll_->setEnabled(catalogue && hub_.CatalogueOpen());
}

}  // namespace kestrane
