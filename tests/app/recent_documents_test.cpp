// The list of recent documents: newest first without repeats, at most eight,
// kept in its own section of the settings file.

#include "app/RecentDocuments.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::TTempFolder;

TEST(RecentDocumentsTest, TheNewestComesFirstOnceAndTheOldestGoesBeyondEight) {
    TRecentDocuments recent;
    recent.Add("/a.sky");
    recent.Add("/b.sky");
    recent.Add("/a.sky");
    // An empty name leaves the list as it is, so four calls give two names, and the repeated
    // /a.sky moves to the front.
    recent.Add("");
    EXPECT_EQ(recent.Names(), (std::vector<std::string>{"/a.sky", "/b.sky"}));
    // Ten more names push out /a.sky and /b.sky, then /0.sky and /1.sky, which leaves /9.sky down
    // to /2.sky.
    for (int i = 0; i < 10; ++i) recent.Add("/" + std::to_string(i) + ".sky");
    ASSERT_EQ(recent.Names().size(), RecentDocumentCount);
    EXPECT_EQ(recent.Names().front(), "/9.sky");
    EXPECT_EQ(recent.Names().back(), "/2.sky");
    recent.Remove("/5.sky");
    EXPECT_EQ(recent.Names().size(), RecentDocumentCount - 1);
}

TEST(RecentDocumentsTest, TheListIsKeptInItsSectionBesideTheOtherSettings) {
    TTempFolder folder("recent");
    const std::string file = folder.File("kx.ini");
    {
        TIniFile ini(file);
        ini.WriteInteger("MainForm", "Width", 800);
        // The entries begin at File3 and repeat one name: the reader must pass over the absent
        // File1 and File2 and keep the name once.
        ini.WriteString("RecentFiles", "File3", "/old.sky");
        ini.WriteString("RecentFiles", "File4", "/old.sky");
    }
    TRecentDocuments recent;
    recent.Read(TIniFile(file));
    EXPECT_EQ(recent.Names(), (std::vector<std::string>{"/old.sky"}));
    recent.Add("/my scene.sky");
    {
        TIniFile ini(file);
        recent.Write(ini);
    }
    const TIniFile written(file);
    EXPECT_EQ(written.ReadInteger("MainForm", "Width", 0), 800);
    EXPECT_EQ(written.ReadString("RecentFiles", "File1", ""), "/my scene.sky");
    // Two names are written, so the old File4 must be blanked. The default "-" tells an empty
    // entry from a missing one.
    EXPECT_EQ(written.ReadString("RecentFiles", "File4", "-"), "");
    TRecentDocuments again;
    again.Read(written);
    EXPECT_EQ(again.Names(), recent.Names());
}

}  // namespace
}  // namespace kestrane
