// The save-as-graphic dialog's rules: proposal, field text, "OK", final file
// name and size.

#include <gtest/gtest.h>

#include "app/SaveAsGraphic.h"

namespace kestrane {
namespace {

// Pins down how the save dialog turns a document name into a proposed picture path, and typed text
// into the file to write. GraphicProposal builds the path, SetProposal splits it into folder and
// name, and FinalFileName resolves the typed text against that folder. The folder is state that
// outlives a call: FinalFileName moves it to wherever its result lies, so a proposal has to be set
// before relative names are resolved.
TEST(SaveAsGraphicTest, ProposalFromTheDocumentName) {
    struct TCase {
        const char* Document;
        const char* BitmapPath;
        const char* Expected;
    };
    const TCase cases[] = {
        {"/home/u/scenes/mars.sky", "/home/u/pictures/", "/home/u/pictures/mars.png"},
        {"/home/u/scenes/mars.sky", "/home/u/pictures", "/home/u/pictures/mars.png"},  // folder without separator
        {"/opt/kestrane/last.sky", "/home/u/pictures/", "/home/u/pictures/"},
        {"/opt/kestrane/LAST.SKY", "/home/u/pictures/", "/home/u/pictures/"},
        {"", "/home/u/pictures/", "/home/u/pictures/"},  // no document yet
        {"/home/u/notes", "/p/", "/p/notes.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphicProposal(c.Document, c.BitmapPath), c.Expected) << c.Document;
}

TEST(SaveAsGraphicTest, FieldShowsTheProposalOrDefault) {
    TSaveAsGraphicState state;
    state.SetProposal("/home/u/pictures/mars.png");
    EXPECT_EQ(state.FileNameText(), "/home/u/pictures/mars.png");
    EXPECT_EQ(state.Folder(), "/home/u/pictures/");
    EXPECT_EQ(state.ProposedName(), "mars.png");
    // A path that ends in a separator leaves no name after the split, so the field and the
    // proposed name fall back to the default while the folder is still taken over.
    state.SetProposal("/opt/kestrane/");  // the document was "last.sky"
    EXPECT_EQ(state.FileNameText(), "default.png");
    EXPECT_EQ(state.Folder(), "/opt/kestrane/");
    EXPECT_EQ(state.ProposedName(), "default.png");
}

TEST(SaveAsGraphicTest, OkOnlyWithAName) {
    EXPECT_FALSE(TSaveAsGraphicState::CanAccept(""));
    EXPECT_FALSE(TSaveAsGraphicState::CanAccept("   "));
    EXPECT_TRUE(TSaveAsGraphicState::CanAccept(" a "));
}

TEST(SaveAsGraphicTest, FinalFileName) {
    struct TCase {
        const char* Text;
        const char* Expected;
        const char* FolderAfter;
    };
    const TCase cases[] = {
        {"picture", "/pics/picture.png", "/pics/"},      // no extension, no folder
        {"picture.png", "/pics/picture.png", "/pics/"},  //
        {"shot.BMP", "/pics/shot.BMP", "/pics/"},        // a BMP, the letters as typed
        {"chart.svg", "/pics/chart.svg", "/pics/"},      // vector pictures
        {"Chart.Pdf", "/pics/Chart.Pdf", "/pics/"},      //
        {"photo.jpg", "/pics/photo.jpg.png", "/pics/"},  // another extension: ".png" appended
        {"film.mp4", "/pics/film.mp4.png", "/pics/"},    // a video is no picture
        {" spaced.png ", "/pics/spaced.png", "/pics/"},
        {"sub/in.png", "/pics/sub/in.png", "/pics/sub/"},  // relative to the dialog's folder
        {"/tmp/other.png", "/tmp/other.png", "/tmp/"},     // another folder is remembered
    };
    // Each case needs a state of its own because FinalFileName changes the folder: after
    // "sub/in.png" a shared state would resolve the next relative name against "/pics/sub/".
    for (const auto& c : cases) {
        TSaveAsGraphicState state;
        state.SetProposal("/pics/");
        EXPECT_EQ(state.FinalFileName(c.Text), c.Expected) << c.Text;
        EXPECT_EQ(state.Folder(), c.FolderAfter) << c.Text;
    }
}

TEST(SaveAsGraphicTest, SizeStaysInItsRange) {
    TSaveAsGraphicState state;
    EXPECT_EQ(state.Size(), 500);
    // Sizes outside 50 .. 4000 are clamped, not refused: 10 becomes 50 and 100000 becomes 4000,
    // while 725 is kept without rounding.
    state.SetSize(10);
    EXPECT_EQ(state.Size(), 50);
    state.SetSize(100000);
    EXPECT_EQ(state.Size(), 4000);
    state.SetSize(725);
    EXPECT_EQ(state.Size(), 725);
}

}  // namespace
}  // namespace kestrane
