#pragma once
// The solar-system object model: every body class, the owning lists and the
// user-defined lines. Include this header to use any of them.
//
//   TAstronomialObject            Name, Id, Position, Color, Visible, GetPolar, Calculate
//     TOEObject                   + Elements (no outline)
//       TOrbitalObject            + outline, GetOrbitPoint(1..360)
//         TPlanet                 + Mass, Diameter, Satellites, mean copies, Period
//         TAsteroid               minor body, Id 11
//     TSatellite                  planetocentric; + Planet, outline, constants, Designation
//       TEarthMoon                + Node, Perigee
//       TTheorySatellite
//         TJupiterMoon, TSaturnMoon, TUranusMoon
//     TSpacecraft                 + Track, PlanetTracks, Equinox, FileName, LaunchDate
//   TOEObjectList, TSatelliteList, TSpacecraftList, TDirection, TDirectionList
//   TCatalogueBodies              the all-bodies list: orbit constants and positions, no objects

#include "model/AstronomicalObject.h"
#include "model/CatalogueBodies.h"
#include "model/Directions.h"
#include "model/OEObjectList.h"
#include "model/OrbitalObjects.h"
#include "model/Planet.h"
#include "model/SatelliteObjects.h"
#include "model/Spacecraft.h"
