// Writes the scene of the end-to-end run with the secondary windows shown:
//
//   kx_write_windows_scene IN.sky OUT.sky
//
// Reads IN (a document the orrery saved) and writes it again as OUT with the
// monitor shown on Jupiter and the description shown with one line of text on
// a light cyan background, as a user would have left them.

#include <cstdio>
#include <string>

#include "app/Document.h"

int main(int argc, char** argv) {
    using namespace kestrane;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.sky OUT.sky\n", argv[0]);
        return 2;
    }
    TSolarSystem engine;
    TLoadResult scene = LoadDocument(argv[1], engine, TSpacecraftFolders{});
    if (scene.Status != TLoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", scene.Error.c_str());
        return 1;
    }
    TWindowBlock& window = scene.Document.Window;
    window.MonitorVisible = true;
    window.MonitorBody = "Jupiter";
    window.DescriptionVisible = true;
    window.DescriptionColor = 0x00FFFFA0;  // light cyan, $00BBGGRR
    scene.Document.Description = {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}",
                                  "\\pard\\f0\\fs28 Jupiter at opposition", "\\par}"};
    const std::string error = SaveDocument(argv[2], engine, scene.Document);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
