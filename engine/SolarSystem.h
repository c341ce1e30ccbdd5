#pragma once
// The solar-system engine: owns every body of the scene, holds the date and
// the view settings, computes the scene for the date and draws it into any
// canvas. Plain C++: it raises no events and never repaints by itself; the
// owner repaints after changing it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/DotMasks.h"
#include "engine/DotProjection.h"
#include "engine/ViewTransform.h"
#include "foundation/DatesAndTimes.h"
#include "model/SSClasses.h"

namespace kestrane {

// Which part of a spacecraft trajectory is drawn.
enum class TSpacecraftTrajectoryMode { stmNone, stmPast, stmFuture, stmAll, stmUser };

// The folders that hold spacecraft files, searched in order: the first
// folder that has a file of the name gives it.
using TSpacecraftFolders = std::vector<std::filesystem::path>;

// Colour-table slots: 0..8 the planets, 9 and 10 spare, 11 minor bodies,
// 12 satellites, 13 spacecraft.
constexpr int ObjectColorCount = 14;
constexpr int MinorBodyColorSlot = 11;
constexpr int SatelliteColorSlot = 12;
constexpr int SpacecraftColorSlot = 13;
// The default of each slot, $00BBGGRR.
TColor DefaultObjectColor(int slot);

// Body numbers used by the centre choice and user-defined lines: planets 0..8, the Sun 9.
constexpr int SunCenter = 9;

// The track of a body: its path over HalfSpan days either side of the scene's
// date, as seen from the centre body (the centre's motion taken out), with a
// mark and the date every Step days from the start of the span. A satellite
// other than the Moon is seen from its planet whatever the centre, its path
// drawn about the planet's place of the date: around the planet the picture
// shows its orbit, while its path about the Sun or another planet is its
// planet's path with ripples too small to see at any scale that shows it.
struct TTrack {
    static constexpr Extended DefaultHalfSpan = 60;  // days
    static constexpr Extended MaxHalfSpan = 36525;   // days: a century either side
    std::string Body;  // a planet, "Moon", a satellite, a named minor body or a spacecraft, by name
    Extended HalfSpan = DefaultHalfSpan;
    Extended Step = 10;  // days between marks
    friend bool operator==(const TTrack&, const TTrack&) = default;
};

// The step of a track's marks for its half span: the first of 1, 2, 5, 10,
// 15, 30, 60, 90, 180, 365 days ... (then whole multiples of 365) that gives
// at most 6 marks either side of the date.
Extended DefaultTrackStep(Extended halfSpan);

// A point of a track: its date and its place in the scene (AU, the frame of
// the bodies' positions).
struct TTrackPlace {
    Extended JD = 0;
    TVector3 Position{};
};

class TSolarSystem {
public:
    // All planets with their satellites, date = now (UT), default view; computed.
    TSolarSystem();
    TSolarSystem(const TSolarSystem&) = delete;
    TSolarSystem& operator=(const TSolarSystem&) = delete;

    // --- date and computation ---------------------------------------------
    // Stores the date, sets CanShowObjects (year 1950..2050), recomputes.
    void SetDate(const TDateRec& date);
    const TDateRec& Date() const { return date_; }
    // Julian Date of the engine date as of the last Recalculate in the time
    // scale of the theories: Terrestrial Time, the date (Universal Time) plus
    // Delta T (ephemeris/DeltaT.h), or the date itself when Delta T is not
    // applied. Every position of the scene is computed for it.
    Extended JD() const { return jd_; }
    // The engine date as a Julian Date in UT, and Delta T in seconds as
    // applied (0 when it is not).
    Extended UniversalJD() const { return universalJD_; }
    Extended AppliedDeltaT() const { return deltaT_; }
    // Whether the theories get TT (on, the default) or the UT date as it is
    // (the behaviour of old versions); recomputes.
    void SetApplyDeltaT(bool apply);
    bool ApplyDeltaT() const { return applyDeltaT_; }
    // Whether the chosen minor bodies (AsteroidsList) move on orbits
    // integrated with the planets' pull (on, the default) or on the two-body
    // conics of their elements (the behaviour of old versions); recomputes.
    // When on, the minor bodies' element sets are taken as referred to the
    // ecliptic and equinox J2000.0 and their positions and orbits, and the
    // dots of "Show all objects", are turned into the ecliptic of date like
    // the planets (MinorBodyFrame); when off, they stay in the frame of the
    // elements as in old versions. The bodies of "Show all objects" always
    // move on their conics.
    void SetPerturbedMinorBodies(bool perturbed);
    bool PerturbedMinorBodies() const { return perturbedMinorBodies_; }
    // The rotation of minor-body positions into the frame of the date, as of
    // the last Recalculate: from J2000.0 when perturbed, else the identity.
    const TFrameRotation& MinorBodyFrame() const { return minorBodyFrame_; }
    // The projection of the all-bodies dots: the view with MinorBodyFrame
    // composed into it, so that the positions of the elements' frame project
    // straight to pixels. The picture and hit-testing use the same one.
    TDotProjection CatalogueDotProjection() const;
    // Computes every body and Center for the engine date, on the program's
    // worker pool (engine/WorkerPool.h); the result equals the serial
    // computation bit for bit.
    void Recalculate();
    bool CanShowObjects() const { return canShowObjects_; }
    // One reader of AsteroidsFullList's kept positions on another thread (the
    // dot grid of hovering) may be registered: `stop` ends its reading and
    // returns once it has ended. The engine stops it before it computes or
    // paints; whoever empties or replaces the list calls StopCatalogueReader first.
    void SetCatalogueReader(std::function<void()> stop) { catalogueReaderStop_ = std::move(stop); }
    void StopCatalogueReader() const {
        if (catalogueReaderStop_) catalogueReaderStop_();
    }

    // --- drawing ----------------------------------------------------------
    // Stores rectangle, scheme (0..3) and marker size (0..2), clips the canvas
    // to the rectangle and draws the scene. Nothing happens without a canvas.
    void Paint(TCanvas* canvas, int left, int top, int width, int height, int colorScheme, int markerSize);
    // Paint into the last canvas again at (0, 0) with the stored size, scheme
    // and marker size; nothing before the first Paint. The caller must not let
    // the last canvas die before painting into a lasting one again.
    void Redraw();
    // Forgets `canvas` as the last canvas (a temporary canvas about to die),
    // so that a later Redraw does nothing instead of reaching it.
    void ReleaseCanvas(const TCanvas* canvas);
    int ColorScheme() const { return colorScheme_; }
    int MarkerSize() const { return markerSize_; }

    // --- view (the view transform) ---------------------------------------
    int Left() const { return view_.Left(); }
    int Top() const { return view_.Top(); }
    int Width() const { return view_.Width(); }
    int Height() const { return view_.Height(); }
    void SetLeft(int left) { view_.SetRect(left, view_.Top(), view_.Width(), view_.Height()); }
    void SetTop(int top) { view_.SetRect(view_.Left(), top, view_.Width(), view_.Height()); }

    // Half width of the shown region, AU; values outside 0.001..100 are ignored.
    void SetDim(Extended dim) { view_.SetDim(dim); }
    Extended Dim() const { return view_.Dim(); }
    Extended GridStep() const { return view_.GridStep(); }
    // 0..8 a planet, 9 the Sun; other values are ignored. Center moves to the
    // body's position for the engine date and the picture is centred on it
    // again (no pan); nothing is recomputed, since every change of date
    // recomputes all positions.
    void SetCenterObject(int center);
    int CenterObject() const { return centerObject_; }
    const TVector3& Center() const { return view_.Center(); }
    void SetPlane(TPlane plane) { view_.SetPlane(plane); }
    TPlane Plane() const { return view_.Plane(); }
    // Degrees.
    void SetRotX(Extended degrees) { view_.SetRotX(degrees); }
    void SetRotY(Extended degrees) { view_.SetRotY(degrees); }
    void SetRotZ(Extended degrees) { view_.SetRotZ(degrees); }
    Extended RotX() const { return view_.RotX(); }
    Extended RotY() const { return view_.RotY(); }
    Extended RotZ() const { return view_.RotZ(); }
    const TViewTransform& View() const { return view_; }
    // The pan of the picture away from the centre object (TViewTransform),
    // a view of the session: documents do not keep it.
    void SetPan(Extended horizontal, Extended vertical) { view_.SetPan(horizontal, vertical); }
    void PanByFraction(Extended across, Extended down) { view_.PanByFraction(across, down); }
    void SetDimAround(Extended dim, Extended across, Extended down) { view_.SetDimAround(dim, across, down); }

    TScreenPoint WorldToScreen(const TVector3& point) const { return view_.WorldToScreen(point); }
    bool IsInView(const TVector3& point) const { return view_.IsInView(point); }
    Extended DistanceFromCenter(const TVector3& point) const { return view_.DistanceFromCenter(point); }
    Extended DistanceFromSun(const TVector3& point) const { return view_.DistanceFromSun(point); }
    Extended Elongation(const TVector3& point) const { return view_.Elongation(point); }

    // --- colours ----------------------------------------------------------
    // Slot 0..8 recolours that planet, 11 every minor body, 12 every satellite,
    // 13 every spacecraft; 9 and 10 are only stored. Other slots are ignored.
    void SetObjectColor(int slot, TColor color);
    // The stored colour; black for a slot outside 0..13.
    TColor GetObjectColor(int slot) const;

    // --- published fields -------------------------------------------------
    bool ShowOrbits = true;
    bool ShowNames = true;
    bool ShowSun = true;
    bool ShowSpacecrafts = true;
    bool ShowRotAxis = false;
    bool ShowRotation = false;
    bool ShowPerpendiculars = false;
    bool ShowApsides = false;
    bool ShowLineOfNodes = false;
    bool ShowDirections = true;
    bool ShowSatellites = true;
    int GridMode = 2;  // 0 none, 1 radial, 2 rectangular
    TColor GridColor = 0x505050;
    TColor BgColor = clBlack;
    TColor SunColor = 0x00FFFF;
    TColor AxesColor = 0xA0A0A0;  // light grey: black axes would vanish on the black background
    TColor PerpendicularColor = 0x505050;
    Extended SpacecraftTrajectoryPast = 10;    // days
    Extended SpacecraftTrajectoryFuture = 10;  // days
    TSpacecraftTrajectoryMode SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmPast;
    bool ShowPlanetocentricTrajectories = true;
    // Named minor bodies whose elements lie more than this many years from
    // the date are drawn dimmer (model/ElementsAge.h); 0 marks none. A
    // setting of the installation ("kx.ini"), not of the document.
    int DimElementsOlderThanYears = 0;

    TOEObjectList PlanetsList;
    TSpacecraftList SpacecraftsList;
    TOEObjectList AsteroidsList;
    // Every body of the catalogue table when "Show all objects" is on.
    TCatalogueBodies AsteroidsFullList;
    TDirectionList DirectionList;
    // The spacecraft data that one document may bring in, bytes of ".spc"
    // files (a document names files, and a small document could otherwise
    // name gigabytes). Trajectories of real missions take a few megabytes.
    std::size_t MaxDocumentSpacecraftBytes = std::size_t{64} << 20;

    // The planet with index 0..8; nullptr for other indexes.
    TPlanet* Planet(int index) const;

    // --- tracks (engine/TrackDrawing.cpp) ---------------------------------
    // Drawn over the bodies in the bodies' colours, in every picture.
    std::vector<TTrack> Tracks;
    // Whether a track can follow the body of this name (any letter case).
    bool CanTrack(const std::string& body) const;
    // The names of the bodies a track can follow: the planets, the Moon, the
    // other satellites, the named minor bodies and the spacecraft, in this order.
    std::vector<std::string> TrackableBodies() const;
    // The points of a track: its path sampled at least every day (and at
    // least 8 times a mark step), then the marks; each point the body's place
    // minus the centre body's place at that date plus the centre's place now,
    // so that the path is as seen from the centre (a satellite's planet for a
    // satellite, see TTrack). Empty for a body that cannot be tracked. Dates
    // outside the scene range, or outside a spacecraft's trajectory, are left out.
    std::vector<TTrackPlace> TrackPath(const TTrack& track) const;
    std::vector<TTrackPlace> TrackMarks(const TTrack& track) const;

    // --- documents (engine/SolarSystemDocument.cpp) -----------------------
    // The engine block of a ".sky" document. WriteDocument writes version 1.7.
    // Each reader applies every value as soon as it is read, through the
    // setters, and throws EReadError on damaged input, leaving the values read
    // before in force. V17 and V16 end with Recalculate and Redraw, V15 and V10
    // with Redraw only. Spacecraft files are looked up by file name in the
    // spacecraft folders, the first folder that has the file giving it (the
    // program's folders, as the spacecraft dialog offers them). Each file is read
    // once however often the document names it, and the files of one document
    // together may hold at most MaxDocumentSpacecraftBytes: the files beyond
    // that are left out like damaged ones, and a message saying so is added
    // to notices when given.
    void WriteDocument(TTaggedWriter& writer) const;
    void ReadDocumentV17(TTaggedReader& reader, const TSpacecraftFolders& spacecraftFolders,
                         std::vector<std::string>* notices = nullptr);
    void ReadDocumentV16(TTaggedReader& reader);
    void ReadDocumentV15(TTaggedReader& reader);
    void ReadDocumentV10(TTaggedReader& reader);

private:
    // The colours an element, its decoration (orbits, apsides) and the grid
    // are drawn in under the colour scheme; nothing is drawn in the colour of
    // the background it is drawn on (a black body on the black background, a
    // white one on a white page): such an element takes the contrasting colour.
    TColor ShownColor(TColor own) const;
    TColor ShownDecoration(TColor own) const;
    TColor ShownGridColor() const;

    // Center from the centre object's position.
    void UpdateCenter();

    // Drawing steps; `canvas_` is the canvas of the running Paint.
    void DrawBackground();
    void DrawGrid();
    void DrawBodyLayer();
    void DrawCatalogueBodies();
    // Whether DrawPlanet draws the planet (and its satellites) at all, and
    // whether DrawSatellite draws the satellite.
    bool PlanetDrawn(const TPlanet& planet) const;
    bool SatelliteDrawn(const TSatellite& satellite) const;
    void DrawPlanet(TPlanet& planet);
    void DrawSatellite(TSatellite& satellite);
    void DrawSpacecraft(TSpacecraft& spacecraft);
    void DrawAsteroid(TOEObject& body);
    void DrawSun();
    void DrawDirection(const TDirection& line);

    void DrawTracks();
    void DrawOrbitLayer();
    // The orbits of the list's bodies with their apsides and lines of nodes.
    void DrawOrbits(const TOEObjectList& list);
    // Distance from the Sun, AU, within which an open orbit's outline covers the view.
    Extended OpenOrbitReach() const;
    // Step q of an orbit's dots: from its size, lowered for very eccentric orbits, at least 1.
    int OrbitDotStep(const TOrbitalObject& body) const;
    void DrawPerpendiculars(TOrbitalObject& body);
    void DrawApsides(TOrbitalObject& body);
    void DrawLineOfNodes(TOrbitalObject& body);
    void DrawTrajectory(TSpacecraft& spacecraft);
    // Step q of a satellite's orbit; 0 when its orbit is not drawn.
    int SatelliteOrbitStep(const TSatellite& satellite) const;
    // The outlines of the satellite orbits that the picture shows, computed
    // on the worker pool before the drawing uses them.
    void ComputeDrawnSatelliteOutlines();
    void DrawSatelliteOrbit(TSatellite& satellite);
    void DrawSatellitePerpendiculars(TSatellite& satellite);
    void DrawSatelliteApsides(TSatellite& satellite);
    void DrawSatelliteLineOfNodes(TSatellite& satellite);
    void DrawApsisMark(const TVector3& point, TColor color, const std::string& text);

    // Primitives.
    void PlotPoint(int x, int y, TColor color);
    void DrawDot(const TScreenPoint& p, int radius, TColor color);
    void DrawLabel(const TScreenPoint& p, int radius, TColor color, const std::string& text);
    void DrawLine3D(const TVector3& a, const TVector3& b, TColor color, bool dotAtA, bool dotAtB);
    void DrawArc3D(const TVector3& center, Extended radius, const TVector3& axis, int firstAngle, int lastAngle,
                   TColor color, bool dotAtStart, bool dotAtEnd);
    int DotRadius() const;
    int SmallestSunRadius() const;
    // Step q for an orbit of size s (AU) relative to Dim.
    int OrbitStep(Extended size) const;
    // Whether a planet's decorations and label are drawn at distance ds from the Sun.
    bool FarEnoughFromSun(Extended ds) const;

    // Catalogue blocks per task of the worker pool (4096 bodies): enough work
    // to outweigh taking a task, small enough to share out evenly.
    static constexpr std::size_t CatalogueBlocksPerTask = 256;
    // Orbits of the orbit layer per task of the worker pool (an outline and
    // its dots take a few microseconds), and per batch whose dot pixels are
    // held at once (at most 360 x 9 pixels an orbit).
    static constexpr std::size_t OrbitsPerTask = 16;
    static constexpr std::size_t OrbitsPerBatch = 2048;

    TDateRec date_;
    Extended jd_ = 0;
    Extended universalJD_ = 0;
    Extended deltaT_ = 0;
    bool applyDeltaT_ = true;
    bool perturbedMinorBodies_ = true;
    TFrameRotation minorBodyFrame_;
    bool canShowObjects_ = false;
    int centerObject_ = SunCenter;
    TViewTransform view_;
    TDotMasks dotMasks_;  // the catalogue dots' pixels, a mask for each thread
    std::array<TColor, ObjectColorCount> objectColors_{};
    int colorScheme_ = 2;
    int markerSize_ = 0;
    TCanvas* lastCanvas_ = nullptr;
    TCanvas* canvas_ = nullptr;
    std::function<void()> catalogueReaderStop_;
};

// Copies what a document holds of a scene besides its body lists from one
// engine to another: the date (which recomputes `to`), the colours, switches
// and view, the visibility and colours of the planets and their satellites,
// and the trajectory settings. A document is read into a scene of its own
// that starts as a copy of the scene in force, and becomes the scene in force
// only when it was read whole.
void CopySceneSettings(const TSolarSystem& from, TSolarSystem& to);

// Calls visit(k) for the orbit points a step q visits: point 1, then every
// multiple of q below 360, each once (360 is never visited).
template <typename Visit>
void ForEachVisitedPoint(int q, Visit visit) {
    visit(1);
    for (int k = q; k < OrbitPointCount; k += q) {
        if (k != 1) visit(k);
    }
}

}  // namespace kestrane
