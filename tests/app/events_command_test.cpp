// `orrery --events`: the CSV, the bodies of a document, and the exit status
// and message of every kind of bad input.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/EventsCommand.h"
#include "app/HeadlessCommand.h"
#include "events/EventsCsv.h"

namespace kestrane {
namespace {

// Drives the headless command in-process through string streams, so a test sees its exit status,
// its CSV and its messages without starting a program. Run clears both streams first, so whatever
// a test then reads, directly or through Lines, belongs to the latest run alone. The tests go from
// computed events, through a document saved by one run and read by the next, to refused input. The
// last test leaves the command out and writes a made-up event straight to the CSV writer.
class EventsCommandTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunHeadlessCommand(args, out, err);
    }
    // Splits a copy of the output, so out itself stays unread and can be checked again. The
    // newline that ends the last row adds no empty line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::ostringstream out, err;
};

TEST_F(EventsCommandTest, PrintsTheEventsOfTheSpanAsCsv) {
    ASSERT_EQ(Run({"--events", "--from", "2022/12/1", "--to", "2023/1/10", "--bodies", "Mars, Earth", "--kinds",
                   "sun,apsis"}),
              0)
        << err.str();
    const std::vector<std::string> lines = Lines();
    // The header and two events. The assertion ends the test on another count, before the rows
    // below are indexed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "date_ut,kind,bodies,value,unit");
    // Times in UT. Geometric positions: 7 minutes before the almanac's 05:42 UT (its light time).
    EXPECT_EQ(lines[1].substr(0, 16), "2022-12-08 05:34");
    // Only the leading digits of the value are compared, so its later decimals may change.
    EXPECT_NE(lines[1].find(",opposition,Mars & Sun,177.7"), std::string::npos) << lines[1];
    // Espenak: perihelion 2023 January 4, 16:17 UT.
    EXPECT_EQ(lines[2].substr(0, 16), "2023-01-04 16:17");
    EXPECT_NE(lines[2].find(",perihelion,Earth,0.9832"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find(",AU"), std::string::npos);

    ASSERT_EQ(Run({"--events", "--from", "2022/12/1", "--to", "2022/12/31", "--bodies", "Mars", "--kinds", "sun",
                   "--apparent"}),
              0);
    // Seen, as the almanac gives it: 05:42 UT, within the minute.
    EXPECT_EQ(Lines()[1].substr(0, 16), "2022-12-08 05:41");
}

TEST_F(EventsCommandTest, MinorBodiesOfTheDocument) {
    const std::string document = (std::filesystem::temp_directory_path() / "kx_events_command_test.sky").string();
    // A body on a circle of 2 AU in the ecliptic.
    ASSERT_EQ(Run({"--jd", "2451545", "--minor-body", "Probe=2451545,0,0,0,2,0.348469,0,0", "--save", document}), 0)
        << err.str();
    // The name is given in lower case, yet the rows below carry the spelling saved in the
    // document.
    ASSERT_EQ(Run({document, "--events", "--from", "2000/1/1", "--to", "2004/1/1", "--bodies", "probe", "--kinds",
                   "sun,node"}),
              0)
        << err.str();
    // At 0.348469 degrees a day against the Earth's 0.9856, the Earth gains a full turn on the
    // body in about 565 days. The 1461 days of the span therefore hold at least one opposition and
    // one conjunction, wherever the two start.
    const std::string csv = out.str();
    EXPECT_NE(csv.find(",opposition,Probe & Sun,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",conjunction,Probe & Sun,"), std::string::npos) << csv;
    std::filesystem::remove(document);
}

TEST_F(EventsCommandTest, BadInputIsAUsageErrorWithAClearMessage) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Words;
    };
    // Words is a fragment the message must contain, not its full text. Equal dates count as an
    // empty span, and "Mars,mars" as a repeat because case is ignored.
    const TCase cases[] = {
        {{"--events", "--to", "2020/1/1"}, "needs --from DATE and --to DATE"},
        {{"--events", "--from", "2020/1/1", "--to", "2020/1/1"}, "empty"},
        {{"--events", "--from", "2020/1/1", "--to", "2019/1/1"}, "before its start"},
        {{"--events", "--from", "3000/1/1", "--to", "3100/1/1"}, "AD 3000"},
        {{"--events", "--from", "2020/1/1", "--to", "2021/1/1", "--bodies", "Vulcan"}, "named Vulcan"},
        {{"--events", "--from", "2020/1/1", "--to", "2021/1/1", "--kinds", "eclipse"}, "not eclipse"},
        {{"--events", "--from", "2020/x/1", "--to", "2021/1/1"}, "--from:"},
        {{"--events", "--from", "2020/13/1", "--to", "2021/1/1"}, "--from: month 13 does not exist"},
        {{"--events", "--from", "2020/1/1", "--to", "2021/2/30"}, "--to: day 30 does not exist in month 2 of 2021"},
        {{"--events", "--from", "2020/1/1", "--to"}, "--to needs a value"},
        {{"--events", "--from", "2020/1/1", "--to", "2021/1/1", "--size", "4"}, "unknown option --size"},
        {{"--events", "--from", "2020/1/1", "--to", "2021/1/1", "--bodies", "Mars,mars"}, "twice"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Words);
        EXPECT_EQ(Run(c.Args), kHeadlessUsageError);
        EXPECT_NE(err.str().find(c.Words), std::string::npos) << err.str();
        // A refused run prints nothing to out, not even the header row.
        EXPECT_EQ(out.str(), "");
    }
    // These arguments are well formed; it is the document that cannot be read, hence the other
    // status.
    EXPECT_EQ(Run({"missing-document.sky", "--events", "--from", "2020/1/1", "--to", "2020/2/1"}), kHeadlessFailed);
}

TEST_F(EventsCommandTest, CsvFieldsWithCommasOrQuotesAreQuoted) {
    // Julian dates turn over at noon, so 2451545 prints as 12:00:00. The comma and quotes in the
    // second name put the whole joined field in quotes, with the inner ones doubled.
    const std::vector<TEvent> events = {
        {2451545, TEventKind::ClosestApproach, "Earth", "C/2020 F3 (NEOWISE, \"comet\")", 0.69}};
    WriteEventsCsv(events, out);
    EXPECT_EQ(out.str(),
              "date_ut,kind,bodies,value,unit\n"
              "2000-01-01 12:00:00,closest approach,\"Earth & C/2020 F3 (NEOWISE, \"\"comet\"\")\",0.690000,AU\n");
}

}  // namespace
}  // namespace kestrane
