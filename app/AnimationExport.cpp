/*
 * Turns a run of dates into a video: checks the request, works out the frame dates, builds a
 * separate scene and paints one picture per date into the video file. FramesUntil and
 * AnimationFrameDates step with the same SteppedDate call, so a count from the first gives dates
 * that the second can reach. WriteAnimation moves the date of the engine it is given, so
 * AnimationScene supplies one apart from the window's.
 */
#include "app/AnimationExport.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <QImage>

#include "app/Document.h"
#include "app/ExportFormat.h"
#include "app/ImageExport.h"
#include "app/SaveAsGraphic.h"
#include "app/TimeSteps.h"
#include "app/VideoFile.h"
#include "engine/SolarSystem.h"
#include "foundation/Errors.h"

namespace kestrane {

std::string AnimationProposal(const std::string& documentName, const std::string& bitmapPath) {
    std::filesystem::path file(GraphicProposal(documentName, bitmapPath));
    // A proposal that ends in a separator is only a folder and has no extension to replace, so a
    // whole file name is appended instead.
    if (file.has_filename()) return file.replace_extension(".mp4").string();
    return (file / "animation.mp4").string();
}

std::string AnimationRequestProblem(const TAnimationRequest& request) {
    const std::optional<TExportFormat> format = ExportFormatOf(request.FileName);
    if (request.FileName.empty()) return "Please give the name of the video file.";
    if (!format || !IsVideoFormat(*format)) return "The video file's name must end in " + VideoExtensionList() + ".";
    if (request.Frames < 1 || request.Frames > TAnimationRequest::MaxFrames) {
        return "The number of frames must lie between 1 and 100000.";
    }
    if (request.Size < TAnimationRequest::MinSize || request.Size > TAnimationRequest::MaxSize) {
        return "The picture size must lie between 16 and 8000 pixels.";
    }
    if (request.FramesPerSecond < TVideoFile::MinFramesPerSecond ||
        request.FramesPerSecond > TVideoFile::MaxFramesPerSecond) {
        return "The frame rate must lie between 1 and 120 frames per second.";
    }
    // Negating the comparison also refuses NaN, which a plain "<= 0" would let through; infinity
    // passes it and needs the second test.
    if (!(request.Step > 0) || !std::isfinite(static_cast<double>(request.Step)) || UnitLength(request.Unit) == 0) {
        return "The step must be a positive number of minutes, hours, days or years.";
    }
    return {};
}

std::optional<long> FramesUntil(const TDateRec& first, const TDateRec& last, Extended step, std::int32_t unit) {
    if (!(step > 0) || UnitLength(unit) == 0) return std::nullopt;
    const Extended lastJD = DateRecToJD(last);
    if (lastJD < DateRecToJD(first)) return std::nullopt;
    TDateRec date = first;
    // From 1 January to 10 January by 3 days the dates are 1, 4, 7 and 10; at frames = 4 the next
    // would be 13, so the answer is 4. A step that SteppedDate refuses ends the count in the same
    // way.
    for (long frames = 1; frames <= TAnimationRequest::MaxFrames; ++frames) {
        const std::optional<TDateRec> next = SteppedDate(date, step, unit, true);
        if (!next || DateRecToJD(*next) > lastJD) return frames;
        date = *next;
    }
    return std::nullopt;
}

std::vector<TDateRec> AnimationFrameDates(const TDateRec& first, long frames, Extended step, std::int32_t unit) {
    std::vector<TDateRec> dates{first};
    // The lower bound of 1 keeps a negative count from becoming a huge size; the first date is in
    // the list whatever the count.
    dates.reserve(static_cast<std::size_t>(std::max(frames, 1L)));
    for (long frame = 2; frame <= frames; ++frame) {
        const std::optional<TDateRec> next = SteppedDate(dates.back(), step, unit, true);
        if (!next) throw Exception("Frame " + std::to_string(frame) + " would lie outside the allowed dates");
        dates.push_back(*next);
    }
    return dates;
}

std::string AnimationProgressText(long done, long total, double seconds) {
    std::string text = "Frame " + std::to_string(done) + " of " + std::to_string(total);
    // With no frame done there is no rate to go by, and the division below would be by zero.
    if (done <= 0 || done >= total) return text;
    // The average time per frame so far, times the frames to come: 12 of 240 in 60 seconds is 5
    // seconds each, so 228 more take 1140, shown as 19:00.
    const auto left =
        static_cast<long>(std::lround(seconds / static_cast<double>(done) * static_cast<double>(total - done)));
    char clock[32];
    if (left >= 3600) {
        std::snprintf(clock, sizeof clock, "%ld:%02ld:%02ld", left / 3600, left / 60 % 60, left % 60);
    } else {
        std::snprintf(clock, sizeof clock, "%ld:%02ld", left / 60, left % 60);
    }
    return text + ", about " + clock + " left";
}

std::unique_ptr<TSolarSystem> AnimationScene(const TSolarSystem& engine, const TSpacecraftFolders& spacecraftFolders) {
    auto scene = std::make_unique<TSolarSystem>();
    // Set before loading, because LoadDocumentBytes takes the bound for its reading scene from the
    // engine it is given.
    scene->MaxDocumentSpacecraftBytes = engine.MaxDocumentSpacecraftBytes;
    // The motion switches live in the settings, not in documents.
    scene->SetApplyDeltaT(engine.ApplyDeltaT());
    scene->SetPerturbedMinorBodies(engine.PerturbedMinorBodies());
    // The scene is copied by writing it as a document and reading it back in memory; "animation"
    // serves only as the name in an error text.
    const TLoadResult loaded =
        LoadDocumentBytes(DocumentBytes(engine, TDocument{}), "animation", *scene, spacecraftFolders);
    if (loaded.Status != TLoadStatus::Loaded) throw Exception(loaded.Error);
    // A document names its catalogue table; the bodies shown are those the
    // window read, however it read them.
    scene->AsteroidsFullList = engine.AsteroidsFullList;
    // The full list arrived after the load had computed the scene, so it is computed again.
    scene->Recalculate();
    return scene;
}

bool WriteAnimation(TSolarSystem& engine, const TAnimationRequest& request, const std::vector<TDateRec>& dates,
                    const std::function<bool()>& cancelled, const std::function<void(long)>& progress) {
    const std::optional<TExportFormat> format = ExportFormatOf(request.FileName);
    if (!format || !IsVideoFormat(*format)) {
        throw Exception("Unknown video file type: " + request.FileName + " (use " + VideoExtensionList() + ")");
    }
    TVideoFile video(request.FileName, *format, request.Size, request.Size, request.FramesPerSecond);
    for (std::size_t k = 0; k < dates.size(); ++k) {
        // Leaving here skips Finish, so a cancelled run never completes its file.
        if (cancelled && cancelled()) return false;
        if (!(engine.Date() == dates[k])) engine.SetDate(dates[k]);
        const QImage image = PaintExportImage(engine, request.Size, engine.Date());
        // The row length is passed in pixels, not bytes: 2000 bytes per row are 500 pixels of four
        // bytes.
        video.AddFrame(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                       image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)));
        if (progress) progress(static_cast<long>(k + 1));
    }
    // Asked once more so that a cancel during the last frame still counts.
    if (cancelled && cancelled()) return false;
    video.Finish();
    return true;
}

}  // namespace kestrane
