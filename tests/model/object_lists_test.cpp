/*
 * These tests cover the list of orbiting bodies: editing it, moving its bodies to a date, and
 * storing it in documents. The storage tests build records field by field in the layouts of
 * versions 1.0, 1.5 and 1.6, then check which bodies the matching reader rebuilds. A planet record
 * gets newly computed elements, whereas a minor body keeps its stored ones and must pass range
 * checks. A failed read throws but leaves the bodies completed before it in the list.
 */
#include "model/OEObjectList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/TaggedValues.h"
#include "model/Planet.h"

namespace kestrane {
namespace {

TOrbitalElements Orbit(Extended a, Extended e) {
    TOrbitalElements el;
    el.Epoch = 2451545.0L;
    el.Inclination = 3;
    el.Node = 80;
    el.Perihelion = 150;
    el.SemiMajorAxis = a;
    el.DailyMotion = 0.9856076686L / (a * std::sqrt(a));
    el.Eccentricity = e;
    el.MeanLongitude = 33;
    return el;
}

std::vector<std::string> Names(const TOEObjectList& list) {
    std::vector<std::string> names;
    for (const auto& body : list) names.push_back(body->Name);
    return names;
}

TEST(OEObjectList, RemoveByNameRemovesEveryExactMatchOnly) {
    TOEObjectList list;
    for (const char* name : {"Vesta", "Ceres", "Vesta", "Pallas"})
        list.Add(std::make_unique<TAsteroid>(name, Orbit(2.5L, 0.1L), 0));
    // Matching is case-sensitive, so the lower-case name removes nothing.
    list.RemoveByName("vesta");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Vesta", "Ceres", "Vesta", "Pallas"}));
    // The two matches stand at places 0 and 2, so the removal must carry on past the first one and
    // keep the order of the rest.
    list.RemoveByName("Vesta");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Ceres", "Pallas"}));
    list.RemoveByName("Juno");
    EXPECT_EQ(list.Count(), 2u);
}

TEST(OEObjectList, ItemAccessDeleteAndClear) {
    TOEObjectList list;
    list.Add(std::make_unique<TAsteroid>("A", Orbit(2, 0.1L), 1));
    list.Add(std::make_unique<TOEObject>("B", Orbit(3, 0.2L), 2, MinorBodyId));
    EXPECT_EQ(list[1].Name, "B");
    EXPECT_THROW(list[2], std::out_of_range);
    // B moves down to place 0, which leaves place 1 outside the list.
    list.Delete(0);
    EXPECT_EQ(list[0].Name, "B");
    EXPECT_THROW(list.Delete(1), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(OEObjectList, CalculateAllMovesEveryBodyAndRangesCoverTheSame) {
    TOEObjectList whole, parts;
    for (int k = 0; k < 7; ++k) {
        whole.Add(std::make_unique<TOEObject>("b", Orbit(1 + k * 0.3L, 0.05L * k), 0, MinorBodyId));
        parts.Add(std::make_unique<TOEObject>("b", Orbit(1 + k * 0.3L, 0.05L * k), 0, MinorBodyId));
    }
    whole.CalculateAll(2453000.5L);
    // The two ranges meet at body 3 and together cover all seven bodies. Splitting the work must
    // not change a single bit of the result, hence the exact comparison below.
    parts.CalculateRange(0, 3, 2453000.5L);
    parts.CalculateRange(3, 100, 2453000.5L);  // the end is clipped to the list
    for (std::size_t i = 0; i < whole.Count(); ++i) {
        // Without this check, two lists that were never calculated would also compare equal, both
        // still at the origin.
        EXPECT_NE(whole[i].Position, TVector3{});
        EXPECT_EQ(whole[i].Position, parts[i].Position);
    }
}

// A minor-body record as documents of each version hold it.
void WriteRecord(TTaggedWriter& w, const std::string& name, TColor color, bool visible, std::int32_t id,
                 const TOrbitalElements& el, bool withId, bool withPosition) {
    w.WriteString(name);
    w.WriteInteger(color);
    w.WriteBoolean(visible);
    // The optional fields sit in the middle and at the end of the record, so a reader for the
    // wrong version would take later values for the wrong fields.
    if (withId) w.WriteInteger(id);
    // The order of these eight values is part of the stored format and must match the readers.
    for (Extended v : {el.Epoch, el.Inclination, el.Node, el.Perihelion, el.SemiMajorAxis, el.DailyMotion,
                       el.Eccentricity, el.MeanLongitude})
        w.WriteReal(v);
    // The position is an arbitrary value, there only so that the reader has three reals to step
    // over.
    if (withPosition)
        for (Extended v : {1.5L, -2.5L, 0.25L}) w.WriteReal(v);
}

TEST(OEObjectList, WriteListAndReadListV16RoundTrip) {
    TOEObjectList written;
    written.Add(std::make_unique<TAsteroid>("Ünïcödé", Orbit(2.2L, 0.15L), 0x00AA00));
    written.Add(std::make_unique<TPlanet>(3, 0x0000FF))->Visible = false;
    written[0].Visible = false;
    // Set so that the test can tell a position that was read from one left at zero.
    written[0].Position = {1, 2, 3};
    TTaggedWriter writer;
    written.WriteList(writer);

    TOEObjectList read;
    // This body must be gone after the read, which replaces the contents of the list.
    read.Add(std::make_unique<TAsteroid>("old", Orbit(2, 0), 0));
    const TByteBuffer bytes = writer.TakeBytes();
    TTaggedReader reader(bytes);
    read.ReadListV16(reader);
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(read.Count(), 2u);

    auto* asteroid = dynamic_cast<TAsteroid*>(&read[0]);
    ASSERT_NE(asteroid, nullptr);
    EXPECT_EQ(asteroid->Name, "Ünïcödé");
    EXPECT_EQ(asteroid->Color, 0x00AA00);
    EXPECT_EQ(asteroid->Elements, Orbit(2.2L, 0.15L));
    EXPECT_TRUE(asteroid->Visible);             // not carried over
    EXPECT_EQ(asteroid->Position, TVector3{});  // recomputed, not read

    auto* mars = dynamic_cast<TPlanet*>(&read[1]);
    ASSERT_NE(mars, nullptr);
    EXPECT_EQ(mars->Name, "Mars");
    EXPECT_EQ(mars->Color, 0x0000FF);
    EXPECT_TRUE(mars->Visible);
}

TEST(OEObjectList, OlderRecordLayoutsRebuildPlanetsAndMinorBodiesAndSkipTheRest) {
    // The member pointer lets the same four records and checks run against each reader, with only
    // the optional fields differing.
    struct Layout {
        const char* version;
        bool withId, withPosition;
        void (TOEObjectList::*read)(TTaggedReader&);
    };
    const Layout layouts[] = {
        {"1.6", true, true, &TOEObjectList::ReadListV16},
        {"1.5", true, false, &TOEObjectList::ReadListV15},
    };
    const TOrbitalElements stored = Orbit(9, 0.5L);  // not Mars's elements
    for (const Layout& layout : layouts) {
        TTaggedWriter w;
        // The count includes the records that are dropped: ids 12 and -1 give no body, yet their
        // fields must still be consumed or the record after them would be misread.
        w.WriteInteger(4);
        WriteRecord(w, "Mars", 0x112233, false, 3, stored, layout.withId, layout.withPosition);
        WriteRecord(w, "Io", 0x445566, true, 12, stored, layout.withId, layout.withPosition);
        WriteRecord(w, "Negative", 0, true, -1, stored, layout.withId, layout.withPosition);
        WriteRecord(w, "Hidalgo", 0x778899, false, 11, stored, layout.withId, layout.withPosition);
        const TByteBuffer bytes = w.TakeBytes();
        TTaggedReader reader(bytes);
        TOEObjectList list;
        (list.*layout.read)(reader);
        EXPECT_TRUE(reader.AtEnd()) << layout.version;
        ASSERT_EQ(list.Count(), 2u) << layout.version;
        auto* mars = dynamic_cast<TPlanet*>(&list[0]);
        ASSERT_NE(mars, nullptr) << layout.version;
        EXPECT_EQ(mars->Id, 3);
        EXPECT_EQ(mars->Color, 0x112233);
        // The stored axis of 9 and eccentricity of 0.5 would show here if the planet had kept
        // them.
        EXPECT_EQ(mars->Elements, PlanetMeanElements(3, 0, 2451544.5L)) << "fresh elements, not the stored ones";
        EXPECT_EQ(list[1].Name, "Hidalgo");
        EXPECT_EQ(list[1].Elements, stored);
        // Written as hidden, but the flag is read and not applied.
        EXPECT_TRUE(list[1].Visible);
    }
}

TEST(OEObjectList, Version10RecordsHaveNoIdAndAreMinorBodies) {
    TTaggedWriter w;
    w.WriteInteger(1);
    WriteRecord(w, "Eros", 0x0000FF, false, 0, Orbit(1.46L, 0.22L), false, false);
    const TByteBuffer bytes = w.TakeBytes();
    TTaggedReader reader(bytes);
    TOEObjectList list;
    list.ReadListV10(reader);
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(list.Count(), 1u);
    // With no id in the record, the reader has to supply the one for minor bodies itself.
    EXPECT_EQ(list[0].Id, MinorBodyId);
    EXPECT_NE(dynamic_cast<TAsteroid*>(&list[0]), nullptr);
    EXPECT_EQ(list[0].Elements, Orbit(1.46L, 0.22L));
}

TEST(OEObjectList, DamagedRecordKeepsTheCompleteBodiesAndFails) {
    TTaggedWriter w;
    w.WriteInteger(2);
    WriteRecord(w, "Whole", 0, true, 11, Orbit(2, 0.1L), true, true);
    // The second record stops after its colour, so the read fails at the visibility flag and the
    // half-read body is not added.
    w.WriteString("Half");
    w.WriteInteger(0);
    TByteBuffer bytes = w.TakeBytes();
    TTaggedReader reader(bytes);
    TOEObjectList list;
    EXPECT_THROW(list.ReadListV16(reader), EReadError);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Whole"}));
}

// Element sets that no writer produces: each would load, and then make every
// computation, drawing and monitor refresh of the body fail.
TEST(OEObjectList, MinorBodiesWithValuesOutsideTheirRangesAreReadErrors) {
    // Being constexpr, this value can be used in the lambda below without a capture, and only a
    // lambda without captures converts to the plain function pointer in Case.
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* what;
        void (*damage)(TOrbitalElements&);
    };
    // The extreme literals rely on an 80-bit long double: 1e4932 is still finite there, just under
    // the largest value of about 1.19e4932, and 1e-4940 is non-zero but below the smallest normal
    // number, about 3.4e-4932. Tests for infinity or zero alone would therefore let them through.
    const Case cases[] = {
        {"inclination 1e4932", [](TOrbitalElements& el) { el.Inclination = 1e4932L; }},
        {"semi-major axis 1e4932", [](TOrbitalElements& el) { el.SemiMajorAxis = 1e4932L; }},
        {"subnormal semi-major axis", [](TOrbitalElements& el) { el.SemiMajorAxis = 1e-4940L; }},
        {"subnormal daily motion", [](TOrbitalElements& el) { el.DailyMotion = 1e-4940L; }},
        {"semi-major axis below 1e-8 AU", [](TOrbitalElements& el) { el.SemiMajorAxis = 1e-9L; }},
        {"epoch 1e4000", [](TOrbitalElements& el) { el.Epoch = 1e4000L; }},
        {"epoch before the calendar", [](TOrbitalElements& el) { el.Epoch = -1; }},
        {"node of two million degrees", [](TOrbitalElements& el) { el.Node = -2e6L; }},
        {"eccentricity NaN", [](TOrbitalElements& el) { el.Eccentricity = nan; }},
        {"mean longitude infinite", [](TOrbitalElements& el) { el.MeanLongitude = 1.0L / 0.0L; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a valid set and spoils one field, so the error can only come from
        // that field.
        TOrbitalElements bad = Orbit(2, 0.1L);
        c.damage(bad);
        TTaggedWriter w;
        w.WriteInteger(3);
        WriteRecord(w, "Good", 0, true, 11, Orbit(2, 0.1L), true, true);
        WriteRecord(w, "Bad", 0, true, 11, bad, true, true);
        // This record is valid, but the read ends at the bad one before it, so it must not appear
        // in the list.
        WriteRecord(w, "After", 0, true, 11, Orbit(2, 0.1L), true, true);
        TByteBuffer bytes = w.TakeBytes();
        TTaggedReader reader(bytes);
        TOEObjectList list;
        EXPECT_THROW(list.ReadListV16(reader), EReadError) << c.what;
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Good"})) << c.what;
    }

    // Sets within the ranges that Kepler motion cannot move are kept as
    // bodies without an elliptic orbit; planet records take fresh elements.
    TOrbitalElements hyperbolic = Orbit(2, 1.5L), noMotion = Orbit(2, 0.1L), negativeAxis = Orbit(2, 0.1L);
    noMotion.DailyMotion = 0;
    negativeAxis.SemiMajorAxis = -2;
    // The same inclination is an error in a minor body. Here it goes into a record with planet id
    // 3, whose stored elements are not used, so the read succeeds.
    TOrbitalElements absurd = Orbit(2, 0.1L);
    absurd.Inclination = 1e4932L;
    TTaggedWriter w;
    w.WriteInteger(4);
    WriteRecord(w, "Hyperbolic", 0, true, 11, hyperbolic, true, true);
    WriteRecord(w, "No motion", 0, true, 11, noMotion, true, true);
    WriteRecord(w, "Negative axis", 0, true, 11, negativeAxis, true, true);
    WriteRecord(w, "Mars", 0, true, 3, absurd, true, true);
    TByteBuffer bytes = w.TakeBytes();
    TTaggedReader reader(bytes);
    TOEObjectList list;
    list.ReadListV16(reader);
    ASSERT_EQ(list.Count(), 4u);
    // The first three are an open orbit (e = 1.5), a zero daily motion and a negative axis. Each
    // one alone is enough to rule out an elliptic orbit.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_FALSE(list[k].HasEllipticOrbit()) << list[k].Name;
    EXPECT_TRUE(list[3].HasEllipticOrbit());
}

}  // namespace
}  // namespace kestrane
