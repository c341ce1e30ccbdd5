// Trajectory files into spacecraft files: the frame turns and time scales
// against published values, the real files of tests/data/trajectories
// against their own positions, and the refusals with the line at fault.

#include "model/TrajectoryImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/NumberText.h"

namespace kestrane {
namespace {

// The literal ends in a slash because FileText appends the bare file name to it.
const std::string DataFolder = KX_SOURCE_DIR "/tests/data/trajectories/";
// Tracks hold astronomical units while most comparisons below are in kilometres, so imported
// positions are multiplied by this before they are compared.
constexpr Extended KmPerAU = AstronomicalUnitKm;

// The FK4 (B1950, without E-terms) to J2000 equator rotation as Murray
// (1989, A&A 218, 325, eq. 28) publishes it. The "B1950" frame of the
// ephemeris services is the FK4 frame without Fricke's equinox correction:
// their axes differ by 0.525" about the pole (the SPICE toolkit's FK4
// definition), which FromB1950 below puts in.
constexpr Extended MurrayB1950ToJ2000[3][3] = {
    {0.9999256794956877L, -0.0111814832204662L, -0.0048590038153592L},
    {0.0111814832391717L, 0.9999374848933135L, -0.0000271625947142L},
    {0.0048590037723143L, -0.0000271702937440L, 0.9999881946023742L},
};

// Multiplies row by row with a column vector, so `m` must be stored as rows. A transposed rotation
// would turn the vector the opposite way.
TVector3 Times(const Extended (&m)[3][3], const TVector3& v) {
    return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z, m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
            m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
}

// Rotation about X by `angle` (radians), counter-clockwise: the ecliptic to
// equator turn for the obliquity `angle`, written out as the data's README does.
TVector3 AboutX(const TVector3& v, Extended angle) {
    // A positive angle takes (0, 1, 0) to (0, c, s). Callers going from equator to ecliptic
    // therefore pass the obliquity with a minus sign.
    const Extended c = std::cos(angle), s = std::sin(angle);
    return {v.X, c * v.Y - s * v.Z, s * v.Y + c * v.Z};
}

// Counter-clockwise for a positive angle: (1, 0, 0) becomes (c, s, 0), and Z stays as it is.
TVector3 AboutZ(const TVector3& v, Extended angle) {
    const Extended c = std::cos(angle), s = std::sin(angle);
    return {c * v.X - s * v.Y, s * v.X + c * v.Y, v.Z};
}

Extended Arcseconds(Extended arcseconds) {
    // Half a turn is 648,000 arcseconds, so 3600 gives Pi / 180. The L suffixes keep the division
    // in extended precision.
    return arcseconds * Pi / (180.0L * 3600.0L);
}

// A vector of the B1950 equator in the J2000 equator: into the FK4 axes by
// the equinox correction, then Murray's rotation.
TVector3 FromB1950(const TVector3& v) {
    // The inner turn must come first, since the correction is defined about the B1950 pole and not
    // the J2000 one. It amounts to about 2.5e-6 rad, over a thousand times the 2e-9 that the frame
    // test tolerates, so dropping it or flipping its sign would show there.
    return Times(MurrayB1950ToJ2000, AboutZ(v, -Arcseconds(0.525L)));
}

Extended Distance(const TVector3& a, const TVector3& b) {
    // The result is in the unit of the arguments, so both must be scaled alike beforehand.
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

std::string FileText(const std::string& name) {
    // Binary mode hands the importer the bytes as stored, line ends and byte order mark included.
    // A file that cannot be opened gives an empty text here, not an exception.
    std::ifstream in(DataFolder + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An unreadable number marks the test as failed but returns 0, so the caller carries on and the
// message names the text at fault.
Extended Real(std::string_view text) {
    const std::optional<Extended> value = ParseReal(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(0);
}

// The file's own rows: the Julian Date (or the epoch's text) and X, Y, Z as
// written, read here without the importer.
struct TRow {
    // Kept as text because the two readers meet different forms: a Julian Date in Horizons tables,
    // a calendar date and time in OEM files. The JD function of the test case turns it into a
    // number.
    std::string Epoch;
    TVector3 Position;
    // Filled by HorizonsCsvRows and left empty by OemRows, which is how the range check further
    // down tells the two apart.
    std::vector<std::string> Rest;  // the fields after Z
};

// Reads the lines between the $$SOE and $$EOE markers, and stops at the end of the text if the
// second is absent. Without a $$SOE the substr call throws std::out_of_range.
std::vector<TRow> HorizonsCsvRows(const std::string& text) {
    std::vector<TRow> rows;
    std::istringstream in(text.substr(text.find("$$SOE")));
    std::string line;
    // Drops the marker line itself, so that the loop starts on the first row.
    std::getline(in, line);
    while (std::getline(in, line) && !line.starts_with("$$EOE")) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        // Field 1, the calendar date, is skipped because field 0 already gives the epoch. A row
        // must have at least five fields for these indexes and for `begin() + 5` to be valid.
        rows.push_back({f[0], {Real(f[2]), Real(f[3]), Real(f[4])}, {f.begin() + 5, f.end()}});
    }
    return rows;
}

// Picks out state lines by their form and ignores segment borders, so the states of several
// segments come back as one list. It suits messages in which the lines that start with a digit are
// states.
std::vector<TRow> OemRows(const std::string& text) {
    std::vector<TRow> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // std::isdigit is undefined for such values.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || line.find('=') != std::string::npos)
            continue;
        std::istringstream fields(line);
        TRow row;
        std::string x, y, z;
        // Velocities and accelerations after Z stay unread in the stream, as the tests compare
        // positions.
        fields >> row.Epoch >> x >> y >> z;
        row.Position = {Real(x), Real(y), Real(z)};
        rows.push_back(row);
    }
    return rows;
}

// "2019-12-18T12:00:00.331" as a Julian Date, read here with the calendar's own routine.
Extended IsoJD(const std::string& epoch) {
    // The fields are cut at fixed columns, so the epoch must have the form YYYY-MM-DDThh:mm:ss
    // with optional decimals. A day-of-year date such as 2024-001 does not fit.
    TDateRec r;
    r.Year = std::stoi(epoch.substr(0, 4));
    r.Month = std::stoi(epoch.substr(5, 2));
    r.Day = std::stoi(epoch.substr(8, 2));
    // The date alone gives 0h of that day, and the time is added as a fraction. For 12:00:00.331
    // that is 43200.331 / 86400, about 0.50000383. No time scale is applied, so callers add any
    // offset themselves.
    return DateRecToJD(r) +
           (std::stoi(epoch.substr(11, 2)) * 3600 + std::stoi(epoch.substr(14, 2)) * 60 + Real(epoch.substr(17))) /
               86400.0L;
}

TEST(TrajectoryFramesTest, TheB1950EquatorTurnsAsPublished) {
    // A rotation is linear, so agreement on the three axes bounds the error for every other
    // direction too.
    for (const TVector3 axis : {TVector3{1, 0, 0}, TVector3{0, 1, 0}, TVector3{0, 0, 1}}) {
        // Both sides end with the same kind of turn to the J2000 ecliptic, which leaves the step
        // from the B1950 to the J2000 equator as the thing compared.
        const TVector3 ours = ToEclipticJ2000(axis, TTrajectoryFrame::EquatorB1950);
        const TVector3 published = ToEclipticJ2000(FromB1950(axis), TTrajectoryFrame::EquatorJ2000);
        // 2e-9 rad: 0.3 km at 1 AU.
        EXPECT_LT(Distance(ours, published), 2e-9L) << axis.X << axis.Y << axis.Z;
    }
    // Fifty years of general precession: the B1950 equinox lies 0.70 deg west.
    const TVector3 equinox = ToEclipticJ2000({1, 0, 0}, TTrajectoryFrame::EclipticB1950);
    // The tolerance of 0.001 degrees is 3.6 arcseconds, far less than the precession being
    // measured.
    EXPECT_NEAR(std::atan2(equinox.Y, equinox.X) * 180 / Pi, 0.6984, 0.001);
    // The ecliptic plane itself tilts slightly between the two epochs, so Z is small but need not
    // be zero.
    EXPECT_LT(std::abs(equinox.Z), Arcseconds(60));
    // The equator turns by the obliquity of J2000.
    const TVector3 pole = ToEclipticJ2000({0, 0, 1}, TTrajectoryFrame::EquatorJ2000);
    // The pole should come out as (0, sin e, cos e) for the obliquity e, so the arc cosine of Z
    // gives e back. It cannot tell a turn in the wrong direction, which is why the sign of Y is
    // checked next.
    EXPECT_NEAR(std::acos(pole.Z), Arcseconds(84381.448L), 1e-15L);
    EXPECT_GT(pole.Y, 0) << "the equator's pole leans towards ecliptic longitude 90 deg";
}

TEST(TrajectoryFramesTest, TimeScalesReachDynamicalTime) {
    // An empty Seconds stands for a date at which LeapSeconds must give no value at all.
    struct TLeap {
        int Year, Month, Day;
        std::optional<int> Seconds;
    };
    // Most dates come in pairs around a step: 30 June 1972 still has 10 seconds and 1 July has 11.
    // The last entry requires the count of 2017 to go on holding for later dates.
    for (const TLeap c : {TLeap{1971, 12, 31, std::nullopt}, TLeap{1972, 1, 1, 10}, TLeap{1972, 6, 30, 10},
                          TLeap{1972, 7, 1, 11}, TLeap{1998, 12, 31, 31}, TLeap{1999, 1, 1, 32},
                          TLeap{2016, 12, 31, 36}, TLeap{2017, 1, 1, 37}, TLeap{2040, 1, 1, 37}}) {
        TDateRec r;
        r.Year = c.Year;
        r.Month = c.Month;
        r.Day = c.Day;
        // Half a day is added to test at noon, well away from the midnight at which the count
        // changes.
        EXPECT_EQ(LeapSeconds(DateRecToJD(r) + 0.5L), c.Seconds) << c.Year << "-" << c.Month << "-" << c.Day;
    }
    const Extended jd2019 = 2458835.0L;
    // Gives the shift to dynamical time in seconds. The optional is dereferenced unchecked, so the
    // date must be one that the scale can convert.
    const auto seconds = [&](TTimeScale scale, Extended jd) { return (*ToDynamicalTime(jd, scale) - jd) * 86400; };
    // 37 leap seconds plus the fixed 32.184 between TAI and TT make 69.184.
    EXPECT_NEAR(seconds(TTimeScale::UTC, jd2019), 69.184, 1e-4);
    // UT1 is expected to get the same shift as UTC; the two differ by less than a second.
    EXPECT_NEAR(seconds(TTimeScale::UT1, jd2019), 69.184, 1e-4);
    EXPECT_NEAR(seconds(TTimeScale::TAI, jd2019), 32.184, 1e-4);
    // GPS time runs 19 seconds behind TAI, and 19 + 32.184 = 51.184.
    EXPECT_NEAR(seconds(TTimeScale::GPS, jd2019), 51.184, 1e-4);
    // Compared exactly, because a TDB date must pass through unchanged.
    EXPECT_EQ(seconds(TTimeScale::TDB, jd2019), 0);
    // TCB ran 11.25 s ahead of TDB at J2000.0, TCG 0.51 s ahead of TT.
    EXPECT_NEAR(seconds(TTimeScale::TCB, EpochJ2000), -11.25, 0.01);
    // Negative, like the TCB value, since a clock that is ahead has to be set back.
    EXPECT_NEAR(seconds(TTimeScale::TCG, EpochJ2000), -0.506, 0.001);
    // This date falls in 1968, before whole leap seconds began. The answer is an empty optional,
    // which the importer reports as a refusal with its line.
    EXPECT_FALSE(ToDynamicalTime(2440000.5L, TTimeScale::UTC).has_value());
}

TEST(TrajectoryFramesTest, TheBarycentreLiesWhereTheEphemerisPutsIt) {
    // JPL Horizons (DE441): the Sun relative to the solar-system barycentre,
    // ecliptic of J2000.0, 1969 July 16 0h TDB, AU.
    const TVector3 sunFromBarycentre{4.494340582683912e-03L, 9.104614297180857e-04L, -6.099490045495054e-05L};
    // The function gives the centre as seen from the Sun, the opposite direction to the published
    // vector, hence the factor -1 in the comparison.
    const TVector3 barycentre = HeliocentricCentre(TTrajectoryCentre::SolarSystemBarycentre, 2440418.5L);
    // The theory's planets and the minor bodies left out: within 2,000 km.
    EXPECT_LT(Distance(barycentre, VectorScale(sunFromBarycentre, -1)) * KmPerAU, 2000);
    // The Sun is the origin of the heliocentric frame, so its place must be exactly zero and not
    // merely close.
    EXPECT_EQ(Distance(HeliocentricCentre(TTrajectoryCentre::Sun, 2440418.5L), {}), 0);
    // The Earth lies a Moon's share (about 4,700 km) from the Earth-Moon barycentre.
    const Extended share = Distance(HeliocentricCentre(PlanetCentre(0), 2440418.5L),
                                    HeliocentricCentre(TTrajectoryCentre::EarthMoonBarycentre, 2440418.5L)) *
                           KmPerAU;
    // The bounds leave room for the Moon's changing distance, which moves this share by a few
    // hundred kilometres either way.
    EXPECT_GT(share, 4000);
    EXPECT_LT(share, 5000);
}

// Each real file imports; its track is the file's positions turned into the
// heliocentric ecliptic of J2000 within 1 km, at the file's dates turned into
// dynamical time.
TEST(TrajectoryImportTest, TheRealFilesImportWithTheirOwnPositions) {
    // Both helpers leave the date unshifted, because the three files in the table below are
    // already in TDB.
    const auto sameJD = [](const TRow& row) { return Real(row.Epoch); };
    const auto isoJD = [](const TRow& row) { return IsoJD(row.Epoch); };
    struct TCase {
        const char* What;
        const char* File;
        const char* Name;
        // A fixed count, so that the importer and the reader here cannot both stop early and still
        // agree.
        std::size_t Rows;
        std::function<std::vector<TRow>(const std::string&)> Read;
        std::function<Extended(const TRow&)> JD;        // the row's date, dynamical time
        std::function<TVector3(const TRow&)> Expected;  // heliocentric ecliptic J2000, km
    };
    const TCase cases[] = {
        {"Juno: ecliptic J2000 in AU, TDB", "juno_2011_sun_eclip_AU-D_csv.txt", "Juno Spacecraft", 1901,
         HorizonsCsvRows, sameJD, [](const TRow& row) { return VectorScale(row.Position, KmPerAU); }},
        // Ecliptic B1950 to the B1950 equator, to the J2000 equator, then to the J2000 ecliptic.
        {"Parker Solar Probe: ecliptic B1950 in km, TDB, byte order mark", "psp_2018-2022_sun_eclipB1950_km_csv.txt",
         "Parker Solar Probe (spacecraft)", 5119, HorizonsCsvRows, sameJD,
         [](const TRow& row) {
             // The two obliquities must not be swapped or merged. They differ by 23.4 arcseconds,
             // which at 1 AU is up to about 17,000 km against a tolerance of 1 km.
             const TVector3 equatorB1950 = AboutX(row.Position, Arcseconds(84404.8362512L));
             return AboutX(FromB1950(equatorB1950), -Arcseconds(84381.448L));
         }},
        {"LISA: EME2000 in km, TDB, accelerations", "lisa1_crema2p0_tdb_sun_eme2000.oem", "LISA", 1169, OemRows, isoJD,
         [](const TRow& row) { return AboutX(row.Position, -Arcseconds(84381.448L)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = FileText(c.File);
        const TSpacecraftFileData data = ImportTrajectory(text, c.File);
        // The importer and the independent reader work on the same text, so a difference comes
        // from how they interpret it.
        const std::vector<TRow> rows = c.Read(text);
        EXPECT_EQ(data.Name, c.Name);
        ASSERT_EQ(rows.size(), c.Rows);
        // The loop indexes both lists with one counter, so unequal sizes have to end the test
        // here.
        ASSERT_EQ(data.Track.Points.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TTrackPoint& point = data.Track.Points[k];
            // 1e-9 of a day is about 86 microseconds. ASSERT is used inside the loop so that a
            // systematic error stops at the first row and does not report thousands.
            ASSERT_NEAR(point.JD, c.JD(rows[k]), 1e-9L) << k;
            ASSERT_LT(Distance(VectorScale(point.Position, KmPerAU), c.Expected(rows[k])), 1.0L) << k;
            // The range column of the Horizons tables: the length survives the turns.
            if (rows[k].Rest.size() > 4) {
                // Index 4 after Z is the tenth column of the row. It is compared as kilometres, so
                // a table that has this column must be in km. Shorter rows skip the check.
                ASSERT_NEAR(VectorLength(point.Position) * KmPerAU, Real(rows[k].Rest[4]), 1.0L);
            }
        }
        EXPECT_EQ(data.Track.Start, data.Track.Points.front().JD);
        EXPECT_EQ(data.Track.End, data.Track.Points.back().JD);
        // A track centred on the Sun belongs to no planet, so the planetocentric tracks must stay
        // empty.
        for (const TTrackData& planet : data.PlanetTracks) EXPECT_TRUE(planet.Points.empty());
    }
    const Extended oneKm = 1 / KmPerAU;
    {
        SCOPED_TRACE("Mars Global Surveyor: Mars barycentre, EME2000, UTC, two segments");
        const std::string text = FileText("ccsds_502.0-B-3_figG-11_oem_MGS.oem");
        const TSpacecraftFileData data = ImportTrajectory(text, "mgs.oem");
        const std::vector<TRow> rows = OemRows(text);
        EXPECT_EQ(data.Name, "MARS GLOBAL SURVEYOR");
        ASSERT_EQ(rows.size(), 8u);
        // PlanetTracks and PlanetCentre share their numbering: index 3 is Mars in both, as 0 is
        // the Earth. The points of both segments land in this one track.
        const TTrackData& aroundMars = data.PlanetTracks[3];
        ASSERT_EQ(aroundMars.Points.size(), rows.size());
        ASSERT_EQ(data.Track.Points.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // UTC of 2019: 37 leap seconds and TT - TAI.
            const Extended jd = IsoJD(rows[k].Epoch) + 69.184L / 86400;
            EXPECT_NEAR(aroundMars.Points[k].JD, jd, 1e-9L) << k;
            const TVector3 expected = AboutX(rows[k].Position, -Arcseconds(84381.448L));
            EXPECT_LT(Distance(VectorScale(aroundMars.Points[k].Position, KmPerAU), expected), 1.0L) << k;
            // Around the Sun: Mars's place from the theory added.
            const TVector3 mars = HeliocentricCentre(PlanetCentre(3), jd);
            // The same states are stored twice, around the planet and around the Sun, and must
            // differ by just the place of Mars at that date.
            EXPECT_LT(Distance(data.Track.Points[k].Position, VectorAdd(mars, aroundMars.Points[k].Position)), oneKm);
        }
        EXPECT_EQ(aroundMars.Start, aroundMars.Points.front().JD);
        EXPECT_EQ(aroundMars.End, aroundMars.Points.back().JD);
    }
}

TEST(TrajectoryImportTest, ThePlainLayoutCommentsCovarianceAndOtherCentresAreRead) {
    // The two records differ on purpose: the first has labels, with a minus sign directly after
    // "=", and a velocity line; the second has bare numbers and no velocities. The name must lose
    // its number and the source note in braces.
    const std::string plain =
        "*******************************************************************************\n"
        "Target body name: Test craft (-999)               {source: test}\n"
        "Center body name: Earth (399)                     {source: DE441}\n"
        "Center-site name: BODY CENTER\n"
        "Output units    : KM-D\n"
        "Reference frame : Ecliptic of J2000.0\n"
        "*******************************************************************************\n"
        "JDTDB\n   X     Y     Z\n   VX    VY    VZ\n"
        "*******************************************************************************\n"
        "$$SOE\n"
        "2451545.000000000 = A.D. 2000-Jan-01 12:00:00.0000 TDB \n"
        " X = 1.000000000000000E+04 Y =-2.000000000000000E+04 Z = 3.000000000000000E+03\n"
        " VX= 1.0E+00 VY= 2.0E+00 VZ= 3.0E+00\n"
        "2451546.000000000 = A.D. 2000-Jan-02 12:00:00.0000 TDB \n"
        "  1.100000000000000E+04 -2.100000000000000E+04  3.100000000000000E+03\n"
        "$$EOE\n";
    const TSpacecraftFileData horizons = ImportTrajectory(plain, "plain.txt");
    EXPECT_EQ(horizons.Name, "Test craft");
    ASSERT_EQ(horizons.PlanetTracks[0].Points.size(), 2u);
    // Checks the unlabelled record, to within a millimetre.
    EXPECT_LT(Distance(VectorScale(horizons.PlanetTracks[0].Points[1].Position, KmPerAU), {11000, -21000, 3100}),
              1e-6L);
    const TVector3 earth = HeliocentricCentre(PlanetCentre(0), 2451545.0L);
    // Checks the labelled record around the Sun. 1e-12 AU is about 15 centimetres.
    EXPECT_LT(
        Distance(horizons.Track.Points[0].Position, VectorAdd(earth, VectorScale({1e4L, -2e4L, 3e3L}, 1 / KmPerAU))),
        1e-12L);

    // Mixes the permitted variants: a day-of-year epoch, a calendar epoch with a trailing Z, nine
    // numbers per state, and comments before and after the metadata.
    const std::string oem =
        "CCSDS_OEM_VERS = 2.0\nCOMMENT made for a test\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\n\n"
        "META_START\nOBJECT_NAME = PROBE\nOBJECT_ID = 2024-001A\nCENTER_NAME = SOLAR SYSTEM BARYCENTER\n"
        "REF_FRAME = ECLIPJ2000\nTIME_SYSTEM = TAI\nSTART_TIME = 2024-001T00:00:00\nSTOP_TIME = 2024-002T00:00:00\n"
        "META_STOP\nCOMMENT data follow\n"
        "2024-001T00:00:00 1.5e8 0 0 0 30 0 0 0 0\n"
        "2024-01-02T00:00:00Z 1.5e8 2.6e6 0 0 30 0 0 0 0\n"
        "COVARIANCE_START\nEPOCH = 2024-01-01T00:00:00\nCOV_REF_FRAME = RTN\n1.0\n0.1 1.0\nCOVARIANCE_STOP\n";
    const TSpacecraftFileData probe = ImportTrajectory(oem, "probe.oem");
    EXPECT_EQ(probe.Name, "PROBE");
    // The covariance rows also begin with digits, so a count above two would mean that they had
    // been taken for states.
    ASSERT_EQ(probe.Track.Points.size(), 2u);
    TDateRec newYear;
    newYear.Year = 2024;
    newYear.Month = 1;
    newYear.Day = 1;
    // Day 001 must be read as 1 January. The epoch is in TAI, so just 32.184 seconds are added and
    // no leap seconds.
    EXPECT_NEAR(probe.Track.Points[0].JD, DateRecToJD(newYear) + 32.184L / 86400, 1e-10L);
    // Evaluated at the imported date, already in dynamical time, so that the barycentre is taken
    // for the same instant as the point.
    const TVector3 barycentre = HeliocentricCentre(TTrajectoryCentre::SolarSystemBarycentre, probe.Track.Points[1].JD);
    EXPECT_LT(
        Distance(probe.Track.Points[1].Position, VectorAdd(barycentre, VectorScale({1.5e8L, 2.6e6L, 0}, 1 / KmPerAU))),
        1e-12L);
    for (const TTrackData& planet : probe.PlanetTracks) EXPECT_TRUE(planet.Points.empty());
}

// What cannot be taken is refused with the line at fault.
TEST(TrajectoryImportTest, RefusalsNameTheLine) {
    const std::string horizonsHead =
        "Target body name: Craft (-1)\nCenter body name: Sun (10)\nOutput units    : KM-S\n"
        "Reference frame : ICRF\n****\nJDTDB, Calendar Date (TDB), X, Y, Z,\n****\n$$SOE\n";
    const std::string row1 = "2451545.0, A.D. 2000-Jan-01 12:00:00.0000, 1.0E+08, 2.0E+07, 3.0E+06,\n";
    const std::string row2 = "2451546.0, A.D. 2000-Jan-02 12:00:00.0000, 1.1E+08, 2.1E+07, 3.1E+06,\n";
    const std::string oemHead = "CCSDS_OEM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = X\n";
    const std::string meta =
        "META_START\nOBJECT_NAME = P\nCENTER_NAME = SUN\nREF_FRAME = EME2000\nTIME_SYSTEM = UTC\n"
        "META_STOP\n";
    const std::string state = "2020-01-01T00:00:00 1e8 2e7 3e6 1 2 3\n";
    struct TCase {
        const char* What;
        std::string Text;
        // Faults tied to a place carry a line number after the name, as in "t:9:". Something
        // absent from the whole file gives a plain "t:", while a gap in a block is reported at the
        // line where the block starts.
        std::string Message;  // the start of the message after the file name
    };
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        // Changes the first occurrence alone. If `from` is not in the text, find returns npos and
        // replace throws, so a mistyped case cannot pass unnoticed.
        return text.replace(text.find(from), from.size(), to);
    };
    // Most entries spoil one detail of an otherwise complete file, so the refusal can be traced to
    // that detail. For the time scale, JDTDB becomes JD while "(TDB)" remains in the column title,
    // and the table must still be refused.
    const TCase cases[] = {
        {"neither form", "X Y Z\n1 2 3\n", "t: the file is neither a JPL Horizons vector table"},
        {"cut short", horizonsHead + row1, "t:8: the table that starts here has no line $$EOE"},
        {"no states", horizonsHead + "$$EOE\n", "t:8: the table holds no states"},
        {"the Moon", replaced(horizonsHead, "Sun (10)", "Moon (301)") + row1 + "$$EOE\n",
         "t:2: the centre \"Moon (301)\" cannot be turned"},
        {"a site",
         replaced(horizonsHead, "Sun (10)\n", "Earth (399)\nCenter-site name: Goldstone\n") + row1 + "$$EOE\n",
         "t:3: the table is seen from the site \"Goldstone\""},
        {"frame of date", replaced(horizonsHead, "ICRF", "Earth mean equator of date") + row1 + "$$EOE\n",
         "t:4: the frame \"Earth mean equator of date\" turns with time"},
        {"no units", replaced(horizonsHead, "Output units    : KM-S\n", "") + row1 + "$$EOE\n",
         "t: the header names no units"},
        {"no time scale", replaced(horizonsHead, "JDTDB", "JD") + row1 + "$$EOE\n", "t: the table names no time scale"},
        {"a bad number", horizonsHead + replaced(row1, "2.0E+07", "2.0E+0x") + "$$EOE\n",
         "t:9: cannot read the Y \"2.0E+0x\""},
        {"repeated epoch", horizonsHead + row1 + row1 + "$$EOE\n",
         "t:10: the epoch is not later than the one on line 9"},
        {"backwards", horizonsHead + row2 + row1 + "$$EOE\n", "t:10: the epoch is not later than the one on line 9"},
        {"OEM version", replaced(oemHead, "3.0", "4.0") + meta + state, "t:1: OEM version \"4.0\""},
        {"OEM centre", oemHead + replaced(meta, "SUN", "MOON") + state, "t:6: the centre \"MOON\" cannot be turned"},
        {"OEM frame", oemHead + replaced(meta, "EME2000", "ITRF2000") + state, "t:7: the frame \"ITRF2000\""},
        {"OEM time system", oemHead + replaced(meta, "UTC", "MET") + state, "t:8: the time system \"MET\""},
        {"OEM without time system", oemHead + replaced(meta, "TIME_SYSTEM = UTC\n", "") + state,
         "t:4: the metadata block has no TIME_SYSTEM"},
        {"OEM short state", oemHead + meta + "2020-01-01T00:00:00 1e8 2e7 3e6 1 2\n",
         "t:10: a state line needs an epoch and 6 or 9 numbers, not 5"},
        {"OEM epoch", oemHead + meta + "2020-13-01T00:00:00 1e8 2e7 3e6 1 2 3\n", "t:10: cannot read the epoch"},
        {"OEM UTC before 1972", oemHead + meta + "1970-01-01T00:00:00 1e8 2e7 3e6 1 2 3\n",
         "t:10: a date in UTC before 1972"},
        {"OEM segments out of order", oemHead + meta + state + meta + state,
         "t:17: the epoch is not later than the one on line 10"},
        {"OEM no META_STOP", oemHead + "META_START\nCENTER_NAME = SUN\n", "t:4: the metadata block has no META_STOP"},
        {"OEM no states", oemHead + meta, "t: the message holds no state lines"},
        {"far away", horizonsHead + replaced(row1, "1.0E+08", "1.0E+300") + "$$EOE\n",
         "t:9: the position lies outside the range"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            ImportTrajectory(c.Text, "t");
            // Reached when the import returns normally. An exception of another type passes the
            // catch below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ETrajectoryError& e) {
            // Compares just the beginning, so the wording after the tested part may change freely.
            // The actual message is printed when it does not match.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.Message)) << e.what();
        }
    }
}

}  // namespace
}  // namespace kestrane
