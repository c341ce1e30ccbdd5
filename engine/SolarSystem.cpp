#include "engine/SolarSystem.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/WorkerPool.h"
#include "ephemeris/DeltaT.h"
#include "ephemeris/EclipticOfDate.h"
#include "ephemeris/Frames.h"
#include "foundation/Constants.h"

namespace kestrane {

namespace {

constexpr std::array<TColor, ObjectColorCount> DefaultObjectColors = {
    0xFF9040,  // Earth: a light blue, legible on the default black background
    0x0080FF,  // Mercury
    0xFFFFFF,  // Venus
    0x0000FF,  // Mars
    0x808000,  // Jupiter
    0xC0C0C0,  // Saturn
    0xFFFF00,  // Uranus
    0xFFA0A0,  // Neptune
    0xA0A0A0,  // Pluto
    0x00FFFF,  // spare
    0xC0C0C0,  // spare
    0x008080,  // minor bodies
    0x008080,  // satellites
    0x808080,  // spacecraft
};

constexpr int JupiterIndex = 4;

constexpr int SaturnIndex = 5;
constexpr int UranusIndex = 6;

}  // namespace

TColor DefaultObjectColor(int slot) {
    if (slot < 0 || slot >= ObjectColorCount) return clBlack;
    return DefaultObjectColors[static_cast<std::size_t>(slot)];
}

TSolarSystem::TSolarSystem() {
    view_.SetRect(0, 0, 500, 500);
    date_ = CurrentUT();
    objectColors_ = DefaultObjectColors;
    for (int i = 0; i < PlanetCount; ++i) {
        PlanetsList.Add(std::make_unique<TPlanet>(i, objectColors_[static_cast<std::size_t>(i)]));
    }
    const TColor satelliteColor = objectColors_[SatelliteColorSlot];
    TPlanet* earth = Planet(0);
    earth->Satellites.Add(std::make_unique<TEarthMoon>(earth, satelliteColor));
    TPlanet* jupiter = Planet(JupiterIndex);
    for (int id = 140; id <= 143; ++id) {
        jupiter->Satellites.Add(std::make_unique<TJupiterMoon>(id, jupiter, satelliteColor));
    }
    TPlanet* saturn = Planet(SaturnIndex);
    for (int id = 156; id <= 167; ++id) {
        saturn->Satellites.Add(std::make_unique<TSaturnMoon>(id, saturn, satelliteColor));
    }
    TPlanet* uranus = Planet(UranusIndex);
    for (int id = 170; id <= 174; ++id) {
        uranus->Satellites.Add(std::make_unique<TUranusMoon>(id, uranus, satelliteColor));
    }
    view_.SetDim(2.0L);
    // The rotation defaults are the number pi/4 taken as degrees.
    view_.SetRotX(0.7853981633974483L);
    view_.SetRotY(0);
    view_.SetRotZ(0.7853981633974483L);
    view_.SetPlane(TPlane::D3);
    Recalculate();
}

TPlanet* TSolarSystem::Planet(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= PlanetsList.Count()) return nullptr;
    return dynamic_cast<TPlanet*>(&PlanetsList[static_cast<std::size_t>(index)]);
}

void TSolarSystem::SetDate(const TDateRec& date) {
    date_ = date;
    canShowObjects_ = date.Year >= 1950 && date.Year <= 2050;
    Recalculate();
}

void TSolarSystem::SetApplyDeltaT(bool apply) {
    applyDeltaT_ = apply;
    Recalculate();
}

void TSolarSystem::SetPerturbedMinorBodies(bool perturbed) {
    perturbedMinorBodies_ = perturbed;
    Recalculate();
}

void TSolarSystem::Recalculate() {
    // Also frees the worker pool for this computation.
    StopCatalogueReader();
    universalJD_ = DateRecToJD(date_);
    deltaT_ = applyDeltaT_ ? DeltaTSeconds(universalJD_) : 0;
    jd_ = universalJD_ + deltaT_ / SecondsPerDay;
    Obliquity(jd_);
    const Extended jd = jd_;
    // One task per planet with its satellites (positions only: the outlines
    // follow when they are drawn), then the minor bodies; the pool's threads
    // take them in this order. Every thread has frame caches of its own, and
    // each satellite starts from the obliquity the serial order leaves it
    // (TPlanet::CalculateSatellite), so the planets equal
    // PlanetsList.CalculateAll(jd) bit for bit. The minor bodies share only
    // the perturber table (ephemeris/PerturberEphemeris.h), made for that.
    // The catalogue only takes the date: its positions are computed where the
    // picture projects them.
    minorBodyFrame_ = perturbedMinorBodies_ ? J2000ToEclipticOfDate(jd) : TFrameRotation{};
    for (const auto& body : AsteroidsList) {
        if (auto* minor = dynamic_cast<TAsteroid*>(body.get())) {
            minor->SetPerturbed(perturbedMinorBodies_);
            minor->SetFrame(perturbedMinorBodies_ ? &minorBodyFrame_ : nullptr);
        }
    }
    std::vector<std::function<void()>> tasks;
    for (const auto& body : PlanetsList) tasks.emplace_back([&object = *body, jd] { object.Calculate(jd); });
    for (const auto& body : AsteroidsList) tasks.emplace_back([&object = *body, jd] { object.Calculate(jd); });
    AsteroidsFullList.SetDate(jd);
    TWorkerPool::Shared().Run(tasks.size(), [&tasks](std::size_t i) { tasks[i](); });
    // The serial order ends with the caches of this thread at jd: Neptune, the
    // last planet that uses them, computes its position for jd and has no
    // satellites. Drawing turns the poles with that obliquity.
    Obliquity(jd);
    Nutation(jd);
    SpacecraftsList.CalculateAll(jd_);
    UpdateCenter();
}

void TSolarSystem::UpdateCenter() {
    const TPlanet* center = centerObject_ == SunCenter ? nullptr : Planet(centerObject_);
    view_.SetCenter(center != nullptr ? center->Position : TVector3{});
}

void TSolarSystem::SetCenterObject(int center) {
    if (center < 0 || center > SunCenter) return;
    centerObject_ = center;
    view_.SetPan(0, 0);
    UpdateCenter();
}

void TSolarSystem::SetObjectColor(int slot, TColor color) {
    if (slot < 0 || slot >= ObjectColorCount) return;
    objectColors_[static_cast<std::size_t>(slot)] = color;
    if (slot < PlanetCount) {
        if (TPlanet* planet = Planet(slot)) planet->Color = color;
    } else if (slot == MinorBodyColorSlot) {
        for (const auto& body : AsteroidsList) body->Color = color;
        AsteroidsFullList.Color = color;
    } else if (slot == SatelliteColorSlot) {
        for (const auto& body : PlanetsList) {
            if (auto* planet = dynamic_cast<TPlanet*>(body.get())) planet->SetSatellitesColor(color);
        }
    } else if (slot == SpacecraftColorSlot) {
        for (const auto& spacecraft : SpacecraftsList) spacecraft->Color = color;
    }
}

TColor TSolarSystem::GetObjectColor(int slot) const {
    if (slot < 0 || slot >= ObjectColorCount) return clBlack;
    return objectColors_[static_cast<std::size_t>(slot)];
}

void TSolarSystem::Paint(TCanvas* canvas, int left, int top, int width, int height, int colorScheme, int markerSize) {
    if (canvas == nullptr) return;
    // The picture computes the catalogue's positions into the kept ones.
    StopCatalogueReader();
    view_.SetRect(left, top, width, height);
    colorScheme_ = colorScheme;
    markerSize_ = markerSize;
    lastCanvas_ = canvas;
    canvas_ = canvas;
    canvas->SetClipRect(left, top, left + width, top + height);
    DrawBackground();
    ComputeDrawnSatelliteOutlines();
    DrawOrbitLayer();
    DrawBodyLayer();
    for (const auto& line : DirectionList) DrawDirection(*line);
    DrawTracks();
    canvas_ = nullptr;
}

void TSolarSystem::Redraw() {
    if (lastCanvas_ == nullptr) return;
    Paint(lastCanvas_, 0, 0, view_.Width(), view_.Height(), colorScheme_, markerSize_);
}

void TSolarSystem::ReleaseCanvas(const TCanvas* canvas) {
    if (lastCanvas_ == canvas) lastCanvas_ = nullptr;
}

}  // namespace kestrane
