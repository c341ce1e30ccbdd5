// Fuzz target: the document reader. Each input is read as a ".sky" document
// into one engine. Besides memory errors it checks that a document that
// reads completely is saved, read and saved again to the same bytes: once
// the program has written a scene, reading it back loses nothing; and that
// the scene it gives is painted and every body of it tabulated by the
// monitor without an error (an escaping exception ends the run as a crash).
// Links: kx_windows kx_app kx_engine kx_model kx_ephemeris kx_foundation
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/Document.h"
#include "engine/RecordingCanvas.h"
#include "windows/MonitorTable.h"

namespace {

using namespace kestrane;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// No program folder: spacecraft names lead nowhere.
constexpr const char* NoProgramFolder = "/nonexistent-kestrane-program-folder/";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TSolarSystem engine;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const TLoadResult first = LoadDocumentBytes(bytes, "fuzz.sky", engine, NoProgramFolder);
    Check(first.Status != TLoadStatus::CannotOpen);
    if (first.Status != TLoadStatus::Loaded) return 0;

    TRecordingCanvas canvas;
    engine.Paint(&canvas, 0, 0, 200, 200, 0, 1);
    engine.ReleaseCanvas(&canvas);  // the next document's Redraw must not reach it
    TMonitorTable monitor;
    monitor.Refresh(engine);
    for (const TMonitorEntry& entry : monitor.Entries()) monitor.Choose(entry.Text);

    const std::vector<std::uint8_t> saved = DocumentBytes(engine, first.Document);
    const TLoadResult second = LoadDocumentBytes(saved, "fuzz.sky", engine, NoProgramFolder);
    Check(second.Status == TLoadStatus::Loaded && second.Version == TDocumentVersion::V17);
    Check(DocumentBytes(engine, second.Document) == saved);
    return 0;
}
