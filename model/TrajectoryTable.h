#pragma once
// A trajectory as a file gives it, before any turning: segments of states,
// each with its centre, frame and time scale, positions in km. The readers of
// ephemeris service vector tables (model/HorizonsVectorTable.h) and of orbit
// ephemeris messages (model/OrbitEphemerisMessage.h) make it;
// model/TrajectoryImport.h turns it into a spacecraft file.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/Types.h"
#include "model/TrajectoryFrames.h"

namespace kestrane {

// A trajectory file that cannot be taken; the message starts with the file
// name and, where a line is at fault, its number ("juno.txt:57: ...").
class ETrajectoryError : public Exception {
public:
    using Exception::Exception;
};

// One state: the epoch as the file gives it (Julian Date of the segment's
// time scale), the position in km, and the line it stands on (1 = first).
struct TTrajectoryState {
    Extended JD = 0;
    TVector3 PositionKm{};
    int Line = 0;
};

struct TTrajectorySegment {
    TTrajectoryCentre Centre = TTrajectoryCentre::Sun;
    TTrajectoryFrame Frame = TTrajectoryFrame::EclipticJ2000;
    TTimeScale TimeScale = TTimeScale::TDB;
    std::vector<TTrajectoryState> States;
};

struct TTrajectoryTable {
    std::string Name;    // the object's name as the file gives it
    std::string Format;  // the kind of file, for messages ("CCSDS OEM 2.0")
    std::vector<TTrajectorySegment> Segments;
};

// "<fileName>:<line>: <message>", or "<fileName>: <message>" for line 0.
[[noreturn]] void ThrowTrajectoryError(const std::string& fileName, int line, const std::string& message);

// The lines of a text without their ends ("\n", "\r\n"), a UTF-8 byte order
// mark at the start left out; line k is element k - 1.
std::vector<std::string_view> TrajectoryLines(std::string_view text);
// Without blanks, tabs and line-end characters at both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace kestrane
