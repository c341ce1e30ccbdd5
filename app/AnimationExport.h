#pragma once
// The animation export without its window: what the user asks for and
// whether it can run, the frame dates (a number of frames, or frames up to an
// end date, a step apart as the Time page steps), the run that paints every
// frame into one video file, and the progress text with the time left.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SolarSystem.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {

struct TAnimationRequest {
    static constexpr long MaxFrames = 100000;
    static constexpr int MinSize = 16;
    static constexpr int MaxSize = 8000;
    static constexpr int DefaultFramesPerSecond = 25;

    std::string FileName;  // ".mp4", ".webm" or ".gif"
    long Frames = 240;
    Extended Step = 1;      // time units per frame
    std::int32_t Unit = 3;  // a unit code of app/TimeSteps.h (days)
    int Size = 500;         // side of the square picture, pixels
    int FramesPerSecond = DefaultFramesPerSecond;
};

// The proposal of the file: the document's name with the extension ".mp4"
// in the image folder; "animation.mp4" there when there is no document or it
// is "last.sky".
std::string AnimationProposal(const std::string& documentName, const std::string& bitmapPath);

// An empty text when the request can run, else what is wrong with it, in
// words for the user: no or no video file name, frames outside 1..100000, a
// size outside 16..8000, a frame rate outside 1..120, a step that is not a
// positive number of a known unit.
std::string AnimationRequestProblem(const TAnimationRequest& request);

// The number of frames from `first` that reach `last` stepping by step
// units: the first frame at `first`, the last one at or before `last`.
// Nothing when `last` lies before `first`, the step is no positive step of a
// unit, or more than MaxFrames frames would be needed.
std::optional<long> FramesUntil(const TDateRec& first, const TDateRec& last, Extended step, std::int32_t unit);

// The dates of `frames` frames from `first`, each a step later. Raises
// Exception "Frame N would lie outside the allowed dates" when one would.
std::vector<TDateRec> AnimationFrameDates(const TDateRec& first, long frames, Extended step, std::int32_t unit);

// "Frame 12 of 240, about 1:05 left" (minutes and seconds; hours too when
// needed) from the frames done and the seconds they took; without the time
// left before the first frame is done.
std::string AnimationProgressText(long done, long total, double seconds);

// A scene of its own for painting an animation while the window's scene goes
// on: the document's scene (bodies, spacecraft from the spacecraft folders,
// lines, tracks, view and date), the motion switches, and the bodies of "Show
// all objects" with their colour, so that each frame is the picture the window
// shows for its date. Raises Exception with the reader's message when the
// scene cannot be read back.
std::unique_ptr<TSolarSystem> AnimationScene(const TSolarSystem& engine, const TSpacecraftFolders& spacecraftFolders);

// Paints the engine's scene at each date as the export picture of size x
// size pixels and writes the frames into the request's video file; the engine
// keeps the last date. After each frame `progress` gets the number of frames
// done and `cancelled` is asked; when it answers true the run stops and
// returns false, leaving nothing under the file's name (nor does a failure,
// which raises the writer's Exception). Needs a QGuiApplication; may run on
// any thread with an engine of its own.
bool WriteAnimation(TSolarSystem& engine, const TAnimationRequest& request, const std::vector<TDateRec>& dates,
                    const std::function<bool()>& cancelled = {}, const std::function<void(long)>& progress = {});

}  // namespace kestrane
