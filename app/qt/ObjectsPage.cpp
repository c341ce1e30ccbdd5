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
    int Body;
    const char* CheckBox;
    const char* Swatch;
};
constexpr TPlanetRow PlanetRows[] = {
    {1, "CBMercury", "SHMercury"}, {2, "CBVenus", "ShVenus"},     {0, "CBEarth", "SHEarth"},
    {3, "CBMars", "SHMars"},       {4, "CBJupiter", "SHJupiter"}, {5, "CBSaturn", "ShSaturn"},
    {6, "CBUranus", "ShUranus"},   {7, "CBNeptune", "ShNeptune"}, {8, "CBPluto", "ShPluto"},
};

void Tight(QGridLayout* layout) {
    TightenGroupLayout(layout);
    layout->setVerticalSpacing(0);
}

}  // namespace

TObjectsPage::TObjectsPage(TOrreryHub& hub, TWindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), hub_(hub), prompter_(this), otherObjectsRules_(hub.State().Engine(), prompter_) {
    TMainWindowState& state = hub_.State();

    const auto switchBox = [&](std::string_view controlName, QWidget* owner) {
        const TShowSwitch* s = FindShowSwitch(controlName);
        QCheckBox* box = MakeCheckBox(ToQString(s->ControlName), ToQString(s->Caption), owner);
        const auto flag = s->Flag;
        connect(box, &QCheckBox::toggled, this, GuardedSlot([&state, flag](bool on) { state.SetSwitch(flag, on); }));
        return box;
    };
    // A swatch of a colour-table slot: on acceptance the slot and the
    // swatch take the colour; on cancel nothing happens.
    const auto slotSwatch = [&](const QString& name, const QString& hint, int slot, QWidget* owner) {
        auto* swatch = new TColorSwatch(name, hint, owner);
        connect(swatch, &TColorSwatch::pressed, this, GuardedSlot([this, &dialogs, slot] {
                    if (const auto color = dialogs.ChooseColor(hub_.Engine().GetObjectColor(slot))) {
                        hub_.State().SetObjectColor(slot, *color);
                    }
                }));
        return swatch;
    };

    // --- the Sun, in a group without caption ---
    QGroupBox* sunGroup = MakeGroup(QStringLiteral("GBSun"), QString(), this);
    sun_ = switchBox("CBSun", sunGroup);
    sunColor_ = new TColorSwatch(QStringLiteral("ShSun"), QStringLiteral("Sun color"), sunGroup);
    connect(sunColor_, &TColorSwatch::pressed, this, GuardedSlot([this, &dialogs] {
                if (const auto color = dialogs.ChooseColor(hub_.Engine().SunColor)) {
                    hub_.State().SetViewColor(&TSolarSystem::SunColor, *color);
                }
            }));
    auto* sunLayout = new QGridLayout(sunGroup);
    Tight(sunLayout);
    sunLayout->addWidget(sun_, 0, 0);
    sunLayout->addWidget(sunColor_, 0, 1);
    sunLayout->setColumnStretch(0, 1);

    // --- "&Planets", satellites and spacecraft ---
    QGroupBox* planetGroup = MakeGroup(QStringLiteral("GBPlanets"), QStringLiteral("&Planets"), this);
    auto* planetLayout = new QGridLayout(planetGroup);
    Tight(planetLayout);
    int row = 0;
    for (const TPlanetRow& p : PlanetRows) {
        const QString name = ToQString(PlanetName(p.Body));
        QCheckBox* box = MakeCheckBox(QString::fromLatin1(p.CheckBox), name, planetGroup);
        const int body = p.Body;
        connect(box, &QCheckBox::toggled, this,
                GuardedSlot([&state, body](bool on) { state.SetPlanetVisible(body, on); }));
        planets_[static_cast<std::size_t>(body)] = box;
        planetColors_[static_cast<std::size_t>(body)] =
            slotSwatch(QString::fromLatin1(p.Swatch), name + QStringLiteral(" color"), body, planetGroup);
        planetLayout->addWidget(box, row, 0);
        planetLayout->addWidget(planetColors_[static_cast<std::size_t>(body)], row, 1);
        ++row;
    }
    satellites_ = switchBox("CBSatellites", planetGroup);
    satelliteColor_ =
        slotSwatch(QStringLiteral("ShSatellites"), QStringLiteral("Satellites color"), SatelliteColorSlot, planetGroup);
    chooseSatellites_ = MakeButton(QStringLiteral("SBShowSatellites"), QStringLiteral(":::"),
                                   QStringLiteral("Show satellites"), planetGroup);
    spacecraft_ = switchBox("CBSpacecrafts", planetGroup);
    spacecraftColor_ = slotSwatch(QStringLiteral("ShSpacecrafts"), QStringLiteral("Spacecraft color"),
                                  SpacecraftColorSlot, planetGroup);
    chooseSpacecraft_ = MakeButton(QStringLiteral("SBShowSpacecrafts"), QStringLiteral(":::"),
                                   QStringLiteral("Show spacecraft"), planetGroup);
    planetLayout->addWidget(satellites_, row, 0);
    planetLayout->addWidget(satelliteColor_, row, 1);
    planetLayout->addWidget(chooseSatellites_, row, 2);
    ++row;
    planetLayout->addWidget(spacecraft_, row, 0);
    planetLayout->addWidget(spacecraftColor_, row, 1);
    planetLayout->addWidget(chooseSpacecraft_, row, 2);
    ++row;
    QToolButton* all = MakeButton(QStringLiteral("SBSelAll"), QStringLiteral("All"), QString(), planetGroup);
    QToolButton* none = MakeButton(QStringLiteral("SBDeselAll"), QStringLiteral("None"), QString(), planetGroup);
    auto* allNone = new QHBoxLayout;
    allNone->setSpacing(PageSpacing);
    allNone->addWidget(all);
    allNone->addWidget(none);
    allNone->addStretch(1);
    planetLayout->addLayout(allNone, row, 0, 1, 3);
    planetLayout->setColumnStretch(0, 1);
    connect(all, &QToolButton::clicked, this, GuardedSlot([&state] { state.ShowAllBodies(true); }));
    connect(none, &QToolButton::clicked, this, GuardedSlot([&state] { state.ShowAllBodies(false); }));
    connect(chooseSatellites_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Satellites); }));
    connect(chooseSpacecraft_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::Spacecraft); }));

    // --- "&Other objects" ---
    otherObjects_ = MakeGroup(QStringLiteral("GBOtherObjects"), ToQString(otherObjectsRules_.GroupCaption()), this);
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
    minorBodyColor_ = slotSwatch(QStringLiteral("ShAsteroids"), QStringLiteral("Color of other objects"),
                                 MinorBodyColorSlot, otherObjects_);
    auto* otherLayout = new QGridLayout(otherObjects_);
    Tight(otherLayout);
    otherLayout->setVerticalSpacing(PageSpacing);
    otherLayout->addWidget(minorBodies_, 0, 0, 1, 3);
    otherLayout->addWidget(add_, 1, 0);
    otherLayout->addWidget(remove_, 1, 1);
    otherLayout->addWidget(clear_, 1, 2);
    otherLayout->addWidget(dataFile_, 2, 0, 1, 2);
    otherLayout->addWidget(minorBodyColor_, 2, 2, Qt::AlignCenter);
    otherLayout->addWidget(showAll_, 3, 0, 1, 3);
    for (QToolButton* button : {add_, remove_, clear_, dataFile_, showAll_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Their behaviour comes with the selection window and the data files
    // dialog (see OrreryHub.h); without them they stay disabled.
    const auto add = [this] { hub_.RequestWindow(TSecondaryWindow::Selection); };
    const auto remove = [this] {
        if (const QListWidgetItem* item = minorBodies_->currentItem()) hub_.RequestMinorBodyRemoval(item->text());
    };
    connect(add_, &QToolButton::clicked, this, GuardedSlot(add));
    connect(dataFile_, &QToolButton::clicked, this,
            GuardedSlot([this] { hub_.RequestWindow(TSecondaryWindow::DataFiles); }));
    connect(remove_, &QToolButton::clicked, this, GuardedSlot(remove));
    // Insert adds and Delete removes while the list has the focus, each only
    // while its button may be pressed.
    for (const auto& [key, name, button, effect] :
         {std::tuple{Qt::Key_Insert, "ActAddObject", add_, std::function<void()>(add)},
          std::tuple{Qt::Key_Delete, "ActRemoveObject", remove_, std::function<void()>(remove)}}) {
        auto* action = new QAction(minorBodies_);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        minorBodies_->addAction(action);
        QToolButton* gate = button;
        connect(action, &QAction::triggered, this, GuardedSlot([gate, effect] {
                    if (gate->isEnabled()) effect();
                }));
    }
    connect(clear_, &QToolButton::clicked, this, GuardedSlot([this] { hub_.RequestMinorBodiesCleared(); }));
    connect(showAll_, &QToolButton::toggled, this,
            GuardedSlot([this](bool down) { hub_.RequestShowAllObjects(down); }));
    connect(minorBodies_, &QListWidget::itemClicked, this,
            GuardedSlot([this](QListWidgetItem* item) { hub_.ChooseMinorBody(item->text()); }));
    connect(minorBodies_, &QListWidget::currentRowChanged, this, &TObjectsPage::GateOtherObjects);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(PageSpacing);
    layout->addWidget(sunGroup);
    layout->addWidget(planetGroup);
    layout->addWidget(otherObjects_, 1);

    connect(&hub_, &TOrreryHub::controlsChanged, this, &TObjectsPage::ShowAll);
    connect(&hub_, &TOrreryHub::dateShown, this, &TObjectsPage::GateOtherObjects);
    connect(&hub_, &TOrreryHub::minorBodiesChanged, this, &TObjectsPage::ShowMinorBodies);
    connect(&hub_, &TOrreryHub::catalogueOpenChanged, this, &TObjectsPage::GateOtherObjects);
    connect(&hub_, &TOrreryHub::showAllObjectsChanged, this, [this](bool down) { ShowChecked(showAll_, down); });
    connect(&hub_, &TOrreryHub::windowAvailabilityChanged, this, [this] {
        chooseSatellites_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Satellites));
        chooseSpacecraft_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Spacecraft));
        GateOtherObjects();
    });
    chooseSatellites_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Satellites));
    chooseSpacecraft_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Spacecraft));
    ShowAll();
}

void TObjectsPage::ShowAll() {
    const TSolarSystem& engine = hub_.Engine();
    ShowChecked(sun_, engine.ShowSun);
    sunColor_->SetColor(engine.SunColor);
    for (int body = 0; body < PlanetCount; ++body) {
        ShowChecked(planets_[static_cast<std::size_t>(body)], engine.Planet(body)->Visible);
        planetColors_[static_cast<std::size_t>(body)]->SetColor(engine.Planet(body)->Color);
    }
    ShowChecked(satellites_, engine.ShowSatellites);
    satelliteColor_->SetColor(engine.GetObjectColor(SatelliteColorSlot));
    ShowChecked(spacecraft_, engine.ShowSpacecrafts);
    spacecraftColor_->SetColor(engine.GetObjectColor(SpacecraftColorSlot));
    minorBodyColor_->SetColor(engine.GetObjectColor(MinorBodyColorSlot));
    ShowMinorBodies(false);
}

void TObjectsPage::ShowMinorBodies(bool chooseLast) {
    const TOEObjectList& named = hub_.Engine().AsteroidsList;
    // All names in one insertion: the list may hold hundreds of thousands.
    QStringList names;
    names.reserve(static_cast<qsizetype>(named.Count()));
    for (std::size_t i = 0; i < named.Count(); ++i) names.append(ToQString(named[i].Name));
    minorBodies_->clear();
    minorBodies_->addItems(names);
    if (named.Count() > 0) minorBodies_->setCurrentRow(chooseLast ? minorBodies_->count() - 1 : 0);
    otherObjects_->setTitle(ToQString(otherObjectsRules_.GroupCaption()));
    GateOtherObjects();
}

void TObjectsPage::GateOtherObjects() {
    otherObjects_->setEnabled(hub_.Engine().CanShowObjects());
    const bool catalogue = hub_.WindowAvailable(TSecondaryWindow::Selection);
    add_->setEnabled(catalogue);
    dataFile_->setEnabled(hub_.WindowAvailable(TSecondaryWindow::DataFiles));
    remove_->setEnabled(catalogue && otherObjectsRules_.CanRemove(minorBodies_->currentRow() >= 0));
    clear_->setEnabled(catalogue && otherObjectsRules_.CanClear());
    // All bodies of the catalogue need its table.
    showAll_->setEnabled(catalogue && hub_.CatalogueOpen());
}

}  // namespace kestrane
