#pragma once
// Writing an animation as one video file with the FFmpeg libraries: MP4 with
// H.264 (libx264), WebM with VP9 (libvpx) or an animated GIF whose palette is
// made from the frames' own colours. The file is written under a temporary
// name beside the target and renamed over it only when complete, so a failed
// or abandoned animation leaves nothing under the chosen name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ExportFormat.h"

namespace kestrane {

class TVideoFile {
public:
    static constexpr int MinFramesPerSecond = 1;
    static constexpr int MaxFramesPerSecond = 120;

    // Creates the temporary file and the encoder for frames of width x height
    // pixels (even numbers for MP4 and WebM) shown at framesPerSecond.
    // Raises Exception: "Could not create file <name>: <reason>" when the file
    // cannot be written there, or a message naming the format's problem.
    TVideoFile(const std::string& fileName, TExportFormat format, int width, int height, int framesPerSecond);
    // Without Finish the temporary file is removed and the target stays as it was.
    ~TVideoFile();
    TVideoFile(const TVideoFile&) = delete;
    TVideoFile& operator=(const TVideoFile&) = delete;

    // Adds the next frame: height rows of width pixels 0xAARRGGBB (the layout
    // of a QImage of format RGB32), `stride` pixels from one row to the next.
    // Raises Exception "Error Writing Video File <name>: <reason>" (a full disk among them).
    void AddFrame(const std::uint32_t* pixels, std::ptrdiff_t stride);
    // Writes the frames still in the encoder and the file's end, and renames
    // the file to its name; raises Exception as AddFrame.
    void Finish();

    int FramesWritten() const;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

}  // namespace kestrane
