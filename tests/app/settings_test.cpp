// The settings file "kx.ini": defaults, number forms, the catalogue folder's
// fallback, and the file that WriteSettings leaves.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "foundation/FileBytes.h"
#include "tests/app/DocumentFixtures.h"

namespace kestrane {
namespace {

// Checks the way between "kx.ini" and TSettings in both directions. A test writes the file as raw
// text, and ReadSettings lays its values over a set of defaults; in the other direction
// WriteSettings stores a TSettings, which is then read again or compared as text. Read opens a new
// TIniFile on each call, so it shows what is on the disk and not what another TIniFile holds in
// memory. The temporary folder also plays the program folder, the fallback for stored paths.
class SettingsFile : public ::testing::Test {
protected:
    std::string IniName() const { return folder.File("kx.ini"); }
    void WriteIni(const std::string& text) const { std::ofstream(IniName(), std::ios::binary) << text; }
    std::string IniText() const {
        std::ifstream in(IniName(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TSettings Read() const {
        const TIniFile ini(IniName());
        return ReadSettings(ini, ProgramPath(), DefaultSettings(ProgramPath()));
    }
    std::string ProgramPath() const { return folder.Prefix(); }

    testing::TTempFolder folder{"settings"};
};

TEST_F(SettingsFile, NoFileGivesTheDesignValuesAndTheProgramFolder) {
    const TSettings s = Read();
    EXPECT_EQ(s.MainLeft, 508);
    EXPECT_EQ(s.MainTop, 260);
    EXPECT_EQ(s.MainWidth, 744);
    EXPECT_EQ(s.MainHeight, 631);
    EXPECT_EQ(s.Page, 1);
    EXPECT_EQ(s.DescriptionLeft, 635);
    EXPECT_EQ(s.DescriptionTop, 130);
    EXPECT_EQ(s.DescriptionWidth, 335);
    EXPECT_EQ(s.DescriptionHeight, 292);
    EXPECT_EQ(s.MonitorLeft, 891);
    EXPECT_EQ(s.MonitorTop, 478);
    EXPECT_FALSE(s.MonitorStayOnTop);
    EXPECT_FALSE(s.DescriptionStayOnTop);
    EXPECT_EQ(s.BitmapSize, 500);
    EXPECT_EQ(s.BitmapPath, ProgramPath());
    EXPECT_EQ(s.DatabasePath, ProgramPath());
    EXPECT_EQ(s.Table, "MPC (10000).db");
    EXPECT_FALSE(std::filesystem::exists(IniName())) << "reading never writes";
}

TEST_F(SettingsFile, NumbersAreDecimalOrHexadecimalAndAnythingElseKeepsTheDefault) {
    // Section and key names match in any letter case. 0x300 is 3 * 256 = 768 and $20 is 32; that
    // height passes as it is, since reading does not fit windows to a screen. "abc" and the empty
    // value leave 260 and 508, and the 7 counts as on.
    WriteIni(
        "[mainform]\nWIDTH=0x300\nheight=$20\nPage=2\nTop=abc\nLeft=\n"
        "[MonitorForm]\nStayOnTop=7\n[DescriptionForm]\nStayOnTop=0\n");
    const TSettings s = Read();
    EXPECT_EQ(s.MainWidth, 768);
    EXPECT_EQ(s.MainHeight, 32);
    EXPECT_EQ(s.Page, 2);
    EXPECT_EQ(s.MainTop, 260);
    EXPECT_EQ(s.MainLeft, 508);
    EXPECT_TRUE(s.MonitorStayOnTop);
    EXPECT_FALSE(s.DescriptionStayOnTop);
}

TEST_F(SettingsFile, AMissingStayOnTopKeyMakesANormalWindowWhateverItWasBefore) {
    WriteIni("[MonitorForm]\nTop=10\n");
    TSettings current = DefaultSettings(ProgramPath());
    // Both switches start as true so that a read which kept the current value would be noticed.
    // Unlike the positions, they do not take the current settings as their default.
    current.MonitorStayOnTop = true;
    current.DescriptionStayOnTop = true;
    current.MonitorLeft = 42;
    const TIniFile ini(IniName());
    const TSettings s = ReadSettings(ini, ProgramPath(), current);
    EXPECT_FALSE(s.MonitorStayOnTop);
    EXPECT_FALSE(s.DescriptionStayOnTop);
    EXPECT_EQ(s.MonitorTop, 10);
    EXPECT_EQ(s.MonitorLeft, 42);  // the window's own value is the default
}

TEST_F(SettingsFile, ACatalogueFolderThatIsGoneFallsBackToTheProgramFolder) {
    std::filesystem::create_directories(folder.Path / "data");
    // The stored path must name an existing directory; mere existence is not enough, as "kx.ini"
    // is there by the time it is read. A path that passes is returned as stored, and the table
    // name is kept even when the folder is replaced.
    const struct {
        std::string Stored;
        std::string Expected;
    } cases[] = {
        {folder.File("data"), folder.File("data")},
        {folder.File("deleted"), ProgramPath()},
        {"", ProgramPath()},
        {folder.File("kx.ini"), ProgramPath()},  // a file is no folder
    };
    for (const auto& c : cases) {
        WriteIni("[Database]\nPath=" + c.Stored + "\nTable=Comets.db\n");
        const TSettings s = Read();
        EXPECT_EQ(s.DatabasePath, c.Expected) << c.Stored;
        EXPECT_EQ(s.Table, "Comets.db");
    }
}

TEST_F(SettingsFile, AnEmptyValueMeansTheDefaultAsAMissingOneDoes) {
    // As an earlier run could have left it after a document that named no catalogue.
    WriteIni("[MainForm]\nWidth=\n[Bitmap]\nPath=\nSize=\n[Database]\nPath=\nTable=\n");
    const TSettings s = Read();
    EXPECT_EQ(s.Table, "MPC (10000).db");
    EXPECT_EQ(s.DatabasePath, ProgramPath());
    EXPECT_EQ(s.BitmapPath, ProgramPath());
    EXPECT_EQ(s.BitmapSize, 500);
    EXPECT_EQ(s.MainWidth, 744);
    // Blanks only are empty too.
    WriteIni("[Database]\nTable=   \n");
    EXPECT_EQ(Read().Table, "MPC (10000).db");
}

TEST_F(SettingsFile, MotionSwitchesAreOnUnlessTheFileSaysOff) {
    // A file of an older version has no "Motion" section: the new motion.
    struct Case {
        const char* Text;
        bool DeltaT, Perturbed;
    };
    // The second case has the section but only one of its keys: each switch defaults to on by
    // itself, not with the section as a whole.
    for (const Case& c : {Case{"", true, true}, Case{"[Motion]\nApplyDeltaT=0\n", false, true},
                          Case{"[Motion]\nPerturbedMinorBodies=0\nApplyDeltaT=1\n", true, false}}) {
        WriteIni(c.Text);
        const TSettings s = Read();
        EXPECT_EQ(s.ApplyDeltaT, c.DeltaT) << c.Text;
        EXPECT_EQ(s.PerturbedMinorBodies, c.Perturbed) << c.Text;
    }
    // Starts from the file of the last case, where PerturbedMinorBodies is 0. That is why both
    // switches are expected off below although only one is changed here.
    TSettings off = Read();
    off.ApplyDeltaT = false;
    {
        TIniFile ini(IniName());
        WriteSettings(ini, off, 0, 0x505050);
    }
    EXPECT_FALSE(Read().ApplyDeltaT);
    EXPECT_FALSE(Read().PerturbedMinorBodies);
}

TEST_F(SettingsFile, OldElementsAreDimmedOnlyWhenTheFileSaysSo) {
    // Off by default (and in files of older versions): pictures stay as they were.
    struct Case {
        const char* Text;
        bool Dim;
        int Years;
    };
    // A number of years outside the range is replaced by the default and not moved to the nearest
    // limit: 101 gives 2, not 100. The years are also read when the switch is off.
    for (const Case& c : {Case{"", false, 2}, Case{"[Elements]\nDimOldElements=1\n", true, 2},
                          Case{"[Elements]\nDimOldElements=1\nOldElementsYears=5\n", true, 5},
                          Case{"[Elements]\nOldElementsYears=0\n", false, 2},    // outside 1 .. 100
                          Case{"[Elements]\nOldElementsYears=101\n", false, 2},  // likewise
                          Case{"[Elements]\nOldElementsYears=many\n", false, 2}}) {
        WriteIni(c.Text);
        const TSettings s = Read();
        EXPECT_EQ(s.DimOldElements, c.Dim) << c.Text;
        EXPECT_EQ(s.OldElementsYears, c.Years) << c.Text;
    }
    TSettings chosen = Read();
    chosen.DimOldElements = true;
    chosen.OldElementsYears = 7;
    {
        TIniFile ini(IniName());
        WriteSettings(ini, chosen, 0, 0x505050);
    }
    EXPECT_TRUE(Read().DimOldElements);
    EXPECT_EQ(Read().OldElementsYears, 7);
}

TEST_F(SettingsFile, ANewFileHoldsTheSectionsInTheirWriteOrder) {
    TSettings s = DefaultSettings(ProgramPath());
    s.Page = 2;
    s.MonitorStayOnTop = true;
    // The folder need not exist for this test: the path is written as it stands, and only reading
    // checks it against the disk.
    s.DatabasePath = "/data";
    {
        TIniFile ini(IniName());
        WriteSettings(ini, s, 0x000000, 0x505050);
    }
    // The whole text is compared, so a key that is added, renamed or moved in WriteSettings has to
    // be changed here too. Colours are written in decimal: 0x505050 is 80 * 65536 + 80 * 256 + 80
    // = 5263440.
    const std::string expected =
        "[MainForm]\nTop=260\nLeft=508\nWidth=744\nHeight=631\nPage=2\n"
        "[DescriptionForm]\nTop=130\nLeft=635\nWidth=335\nHeight=292\nStayOnTop=0\n"
        "[MonitorForm]\nTop=478\nLeft=891\nStayOnTop=1\n"
        "[Colors]\nColor0=0\nColor1=0\nColor2=5263440\n"
        "[Bitmap]\nSize=500\nPath=" +
        ProgramPath() +
        "\n"
        "[Database]\nPath=/data\nTable=MPC (10000).db\n"
        "[Motion]\nApplyDeltaT=1\nPerturbedMinorBodies=1\n"
        "[Elements]\nDimOldElements=0\nOldElementsYears=2\n";
    const std::string text = IniText();
    // Line ends and blank lines between sections are the file unit's business.
    std::string compact;
    // IniText reads in binary mode, so carriage returns are still present and are dropped here.
    // The loop then removes one line end of a pair and searches again from the start, which also
    // shrinks longer runs to a single line end.
    for (char c : text)
        if (c != '\r') compact += c;
    while (compact.find("\n\n") != std::string::npos) compact.erase(compact.find("\n\n"), 1);
    EXPECT_EQ(compact, expected);
}

// The number of the next temporary file of an atomic write: one more for
// each write the process made.
unsigned NextTemporaryNumber(const testing::TTempFolder& folder) {
    // Asking for a name uses up a number itself, so two probes in a row differ by one. The number
    // is taken after the last dash, and stoul stops at the first character that is not a digit, so
    // an ending does not disturb it.
    const std::string name = TemporaryFileName(folder.Path / "probe", ".tmp").filename().string();
    const std::size_t dash = name.rfind('-');
    return static_cast<unsigned>(std::stoul(name.substr(dash + 1)));
}

TEST_F(SettingsFile, EveryKeyIsWrittenInOneReplacementOfTheFile) {
    WriteIni("[MainForm]\nTop=1\n");
    TIniFile ini(IniName());
    const unsigned before = NextTemporaryNumber(folder);
    WriteSettings(ini, DefaultSettings(ProgramPath()), 0, 0x505050);
    // If the first probe got 8, the write takes 9 and the second probe 10, hence the 2. Saving
    // after each key would push the number far higher.
    EXPECT_EQ(NextTemporaryNumber(folder), before + 2) << "one write, and the probe";
    // The file is already up to date while "ini" is still alive, so WriteSettings saves by itself
    // and does not wait for the object to be destroyed.
    EXPECT_EQ(Read().MainTop, 260);
    EXPECT_EQ(TIniFile(IniName()).ReadString("Database", "Table", ""), "MPC (10000).db");

    // Keys set in memory reach the file only when it is saved.
    ini.SetInteger("MainForm", "Top", 5);
    EXPECT_EQ(Read().MainTop, 260);
    ini.Save();
    EXPECT_EQ(Read().MainTop, 5);
}

TEST_F(SettingsFile, AnExistingFileKeepsItsOtherLinesAndGetsNewSectionsAppended) {
    WriteIni("; the user's notes\n[MainForm]\nTop=1\nExtra=keep me\n[Other]\nx=y\n");
    TSettings s = Read();
    s.MainTop = 77;
    {
        TIniFile ini(IniName());
        WriteSettings(ini, s, 0x010203, 0x505050);
    }
    const std::string text = IniText();
    EXPECT_NE(text.find("; the user's notes"), std::string::npos);
    EXPECT_NE(text.find("Extra=keep me"), std::string::npos);
    EXPECT_NE(text.find("[Other]\nx=y"), std::string::npos);
    // "[MainForm]" is already in the file, so its key is replaced in place, ahead of "[Other]"; a
    // second section at the end would put it behind.
    EXPECT_LT(text.find("Top=77"), text.find("[Other]"));
    EXPECT_GT(text.find("[DescriptionForm]"), text.find("[Other]"));
    const TSettings again = Read();
    EXPECT_EQ(again.MainTop, 77);
    // The first colour argument is stored under Color1. The default of -1 tells a missing key from
    // a stored colour, which could well be 0.
    EXPECT_EQ(TIniFile(IniName()).ReadInteger("Colors", "Color1", -1), 0x010203);
}

}  // namespace
}  // namespace kestrane
