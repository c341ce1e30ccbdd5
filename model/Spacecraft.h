#pragma once
// Spacecraft: trajectories tabulated in ".spc" files, interpolated for a date.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/AstronomicalObject.h"
#include "model/OwningList.h"
#include "model/SpacecraftFile.h"

namespace kestrane {

// One tabulated point (Julian Date and rectangular ecliptic position, AU): the
// record of the ".spc" file itself.
using TSpacecraftPosition = TTrackPoint;

// Tabulated positions in file order (ascending JD), valid between Start and End
// (JD): the file's track, kept compact, with the operations the drawing and
// Calculate use.
struct TSpacecraftPositionList : TCompactTrackData {
    std::size_t Count() const { return Points.size(); }
    // The point in extended precision.
    TSpacecraftPosition operator[](std::size_t i) const;
    // Linear interpolation for jd between the tabulated neighbours. Returns false
    // (and leaves position alone) outside [Start, End] and when no tabulated point
    // lies at or after jd (an empty list, or jd after the last point).
    bool Interpolate(Extended jd, TVector3& position) const;
};

class TSpacecraft : public TAstronomialObject {
public:
    // Reads the file (see SpacecraftFile.h); a file that cannot be opened, ends early,
    // holds a value of the wrong kind or a number that is not finite throws the
    // reader's error.
    TSpacecraft(const std::string& fileName, TColor color);
    // The same from data already read; FileName as given. The compact tracks
    // are taken over, not copied.
    TSpacecraft(TCompactSpacecraftFile&& data, const std::string& fileName, TColor color);
    TSpacecraft(const TSpacecraftFileData& data, const std::string& fileName, TColor color);

    // Heliocentric position interpolated in Track, frame of Equinox; the zero position
    // (Polar unchanged) when jd lies outside the track or no point lies at or after jd.
    void Calculate(Extended jd) override;
    TSpherical GetPolar() const override { return polar_; }
    // A position of the file's frame turned into the ecliptic and equinox of jd.
    TVector3 PositionOfDate(const TVector3& position, Extended jd) const;

    TSpacecraftPositionList Track;                        // heliocentric
    std::array<TSpacecraftPositionList, 9> PlanetTracks;  // planetocentric, by planet 0..8
    Extended Equinox = 0;                                 // JD of the frame of all coordinates
    std::string FileName;                                 // full path of the file read
    std::string LaunchDate;

private:
    template <class TFileValues>
    void AssignDetails(const TFileValues& data);
    TSpherical polar_{};
};

// Owns its spacecraft; clearing or destroying it frees them, last first.
class TSpacecraftList : public TOwningList<TSpacecraft> {
public:
    // Reads a spacecraft from the file and appends it; on failure nothing is
    // appended and the error reaches the caller.
    TSpacecraft* AddFromFile(const std::string& fileName, TColor color);
    void CalculateAll(Extended jd);
};

}  // namespace kestrane
