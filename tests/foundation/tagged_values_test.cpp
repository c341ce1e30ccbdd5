/*
 * Checks the writer and reader of a binary stream in which a tag byte before each value tells its
 * kind. The writer picks the integer tag by range and the string tag by length and content; the
 * reader also accepts tags the writer tests never produce, such as UTF-16 text and 64-bit
 * integers. The reader's offset moves forward with each value, so values must be read in the order
 * they were written. For numbers and strings a wrong tag raises EReadError, as does input that
 * ends early. Many expected streams are spelled out in bytes, which pins the format itself and not
 * just the round trip.
 */
#include "foundation/TaggedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kestrane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each call uses a fresh writer, so the result holds the bytes of the given writes alone.
Bytes Written(const std::function<void(TTaggedWriter&)>& write) {
    TTaggedWriter writer;
    write(writer);
    return writer.TakeBytes();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The string constructor repeats only a single char; this also repeats characters that take
// several bytes in UTF-8.
std::string Repeated(const std::string& part, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += part;
    return all;
}

// Tags 2, 3 and 4 carry 1, 2 and 4 bytes, signed and lowest byte first. 128 does not fit a signed
// byte, so it takes tag 3 with 80 00; a lone 80 after tag 2 reads as -128.
TEST(TaggedValuesWrite, IntegersTakeTheSmallestTag) {
    struct Case {
        std::int32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {2, 0x00}},
        {127, {2, 0x7F}},
        {-128, {2, 0x80}},
        {128, {3, 0x80, 0x00}},
        {-129, {3, 0x7F, 0xFF}},
        {32767, {3, 0xFF, 0x7F}},
        {-32768, {3, 0x00, 0x80}},
        {32768, {4, 0x00, 0x80, 0x00, 0x00}},
        {32896, {4, 0x80, 0x80, 0x00, 0x00}},    // the default satellite colour $008080
        {5263440, {4, 0x50, 0x50, 0x50, 0x00}},  // a grid colour $505050
        {-1, {2, 0xFF}},
        {std::numeric_limits<std::int32_t>::min(), {4, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written([&](TTaggedWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
        TTaggedReader reader(c.bytes);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// After tag 5 come the 8-byte mantissa, with its leading one stored, and a 2-byte word of sign and
// exponent, lowest byte first. The exponent is biased by 16383: 1.0 has the word 3FFF, and 0.75 =
// 1.5 * 2^-1 has 3FFE with C0 on top of the mantissa.
TEST(TaggedValuesWrite, RealsAreTenBytesOfExtendedPrecision) {
    struct Case {
        Extended value;
        Bytes bytes;
    };
    const Case cases[] = {
        {1.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},  {-2.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},           {-0.0L, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {0.75L, {5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFE, 0x3F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written([&](TTaggedWriter& w) { w.WriteReal(c.value); }), c.bytes) << double(c.value);
    }
}

TEST(TaggedValuesWrite, BooleansAndStrings) {
    // A Boolean is its tag alone, without a payload.
    EXPECT_EQ(Written([](TTaggedWriter& w) { w.WriteBoolean(true); }), Bytes{9});
    EXPECT_EQ(Written([](TTaggedWriter& w) { w.WriteBoolean(false); }), Bytes{8});

    EXPECT_EQ(Written([](TTaggedWriter& w) { w.WriteString("kx v1.7"); }), Concat({{6, 7}, TextBytes("kx v1.7")}));
    EXPECT_EQ(Written([](TTaggedWriter& w) { w.WriteString(""); }), (Bytes{6, 0}));

    // The single length byte after tag 6 reaches 255. One byte more needs tag 12 with a four-byte
    // length, lowest byte first: 256 is 00 01 00 00.
    const std::string longest(255, 'a');
    EXPECT_EQ(Written([&](TTaggedWriter& w) { w.WriteString(longest); }), Concat({{6, 255}, TextBytes(longest)}));
    const std::string longer(256, 'a');
    EXPECT_EQ(Written([&](TTaggedWriter& w) { w.WriteString(longer); }),
              Concat({{12, 0x00, 0x01, 0x00, 0x00}, TextBytes(longer)}));

    // Any non-ASCII character makes the whole string UTF-8, tag 20.
    const std::string name =
        "Bia\xC5\x82owie\xC5\xBC"
        "a";
    // The length counts bytes, not characters: 12 here for 10 letters. The literal above is split
    // before its last letter because the hex escape would take the a as another digit.
    EXPECT_EQ(Written([&](TTaggedWriter& w) { w.WriteString(name); }),
              Concat({{20, static_cast<std::uint8_t>(name.size()), 0, 0, 0}, TextBytes(name)}));
}

TEST(TaggedValuesRoundTrip, EveryKindReadsBackUnchanged) {
    // The largest and smallest values show that nothing passes through a double, which would turn
    // them into infinity and zero.
    const Extended reals[] = {2451545.0L,
                              -0.0L,
                              1.0L / 3.0L,
                              std::numeric_limits<Extended>::max(),
                              std::numeric_limits<Extended>::denorm_min(),
                              -std::numeric_limits<Extended>::infinity()};
    const std::string strings[] = {"",
                                   "Voyager 2",
                                   "10\xC2\xB0 30'",
                                   std::string(300, 'x'),
                                   "\xE2\x82\xAC \xF0\x9F\x9A\x80",
                                   Repeated("\xC3\xA9", 150)};
    TTaggedWriter writer;
    for (const Extended x : reals) writer.WriteReal(x);
    for (const std::string& s : strings) writer.WriteString(s);
    writer.WriteBoolean(true);
    writer.WriteBoolean(false);
    writer.WriteInteger(-70000);

    TTaggedReader reader(writer.Bytes());
    for (const Extended x : reals) {
        const Extended y = reader.ReadReal();
        EXPECT_EQ(y, x);
        // -0.0 equals 0.0, so the comparison above cannot tell whether the sign of a zero
        // survived.
        EXPECT_EQ(std::signbit(y), std::signbit(x));
    }
    for (const std::string& s : strings) EXPECT_EQ(reader.ReadString(), s);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadInteger(), -70000);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(TaggedValuesRead, StringsOfEveryTagBecomeUtf8) {
    struct Case {
        Bytes bytes;
        std::string text;
    };
    // The count after tag 18 is in UTF-16 units, so 3 units take 6 bytes and a surrogate pair
    // counts as 2. In the last row C3 lacks its continuation byte and becomes U+FFFD, while the
    // parenthesis after it is kept.
    const Case cases[] = {
        {{6, 3, '1', '0', 0xB0}, "10\xC2\xB0"},        // code page 1252
        {{6, 2, 0x80, 0x9D}, "\xE2\x82\xAC\xC2\x9D"},  // euro sign, undefined byte
        {{12, 2, 0, 0, 0, 'o', 'k'}, "ok"},
        {{18, 3, 0, 0, 0, 'A', 0, 0xE9, 0, 0xAC, 0x20}, "A\xC3\xA9\xE2\x82\xAC"},  // UTF-16
        {{18, 2, 0, 0, 0, 0x3D, 0xD8, 0x80, 0xDE}, "\xF0\x9F\x9A\x80"},            // a surrogate pair
        {{20, 2, 0, 0, 0, 0xC3, 0xA9}, "\xC3\xA9"},
        {{20, 2, 0, 0, 0, 0xC3, '('}, "\xEF\xBF\xBD("},  // malformed UTF-8 is repaired
    };
    for (const Case& c : cases) {
        TTaggedReader reader(c.bytes);
        EXPECT_EQ(reader.ReadString(), c.text);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// ReadReal widens the integer tags 2, 3, 4 and 19. Both ends of the 64-bit range stay exact
// because an Extended has a 64-bit mantissa.
TEST(TaggedValuesRead, RealsAcceptIntegerTags) {
    struct Case {
        Bytes bytes;
        Extended value;
    };
    const Case cases[] = {
        {{2, 0xFE}, -2.0L},
        {{3, 0x00, 0x80}, -32768.0L},
        {{4, 0x59, 0x69, 0x25, 0x00}, 2451801.0L},
        {{19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 9223372036854775807.0L},
        {{19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, -9223372036854775807.0L - 1},
    };
    for (const Case& c : cases) {
        TTaggedReader reader(c.bytes);
        EXPECT_EQ(reader.ReadReal(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(TaggedValuesRead, BooleanIsTrueOnlyForTag9AndReadsNoPayload) {
    const Bytes bytes = {9, 8, 2, 1, 5};
    TTaggedReader reader(bytes);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());  // tag 2: false, its payload byte stays unread
    // Three reads took three tag bytes, so the offset stands on the payload of tag 2.
    EXPECT_EQ(reader.Offset(), 3u);
    EXPECT_FALSE(reader.ReadBoolean());  // the byte 1 read as a tag
    // Tag 5 would announce a real of ten bytes, but only the tag is consumed, so its absent
    // payload raises nothing.
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_THROW(reader.ReadBoolean(), EReadError);  // the end of the input
}

TEST(TaggedValuesRead, WrongTagsAreReadErrors) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(TTaggedReader&)> read;
    };
    const auto integer = [](TTaggedReader& r) { r.ReadInteger(); };
    const auto real = [](TTaggedReader& r) { r.ReadReal(); };
    const auto string = [](TTaggedReader& r) { r.ReadString(); };
    // The integer, real, string and Boolean rows carry complete payloads, so the error comes from
    // the tag and not from a short input. ReadInteger refuses a 64-bit integer even when the
    // value, here 1, would fit.
    const Case cases[] = {
        {"integer from a real", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, integer},
        {"integer from a string", {6, 1, 'a'}, integer},
        {"integer from a 64-bit integer", {19, 1, 0, 0, 0, 0, 0, 0, 0}, integer},
        {"integer from a Boolean", {9}, integer},
        {"integer from tag 0", {0, 0}, integer},
        {"real from a string", {6, 1, 'a'}, real},
        {"real from a Boolean", {8}, real},
        {"real from tag 255", {255}, real},
        {"string from an integer", {2, 7}, string},
        {"string from a real", {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, string},
        {"string from tag 7", {7, 0}, string},
    };
    for (const Case& c : cases) {
        TTaggedReader reader(c.bytes);
        EXPECT_THROW(c.read(reader), EReadError) << c.what;
    }
}

TEST(TaggedValuesRead, ErrorMessageNamesTheOffsetAndTheKind) {
    // The first integer takes bytes 0 and 1, so the message must give 2, the position of the
    // offending tag.
    const Bytes bytes = {2, 1, 6, 1, 'a'};
    TTaggedReader reader(bytes);
    reader.ReadInteger();
    try {
        reader.ReadInteger();
        FAIL() << "no read error";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Read error at byte 2: an integer was expected, the value has tag 6");
    }
}

// A small stream with one value of every kind, cut at every length short of
// the whole: reading it must end in a read error, never in anything worse.
TEST(TaggedValuesRead, TruncationAtEveryOffsetIsAReadError) {
    TTaggedWriter writer;
    writer.WriteString("kx v1.7");
    writer.WriteReal(2451545.5L);
    writer.WriteInteger(5263440);
    writer.WriteInteger(-129);
    writer.WriteInteger(7);
    writer.WriteBoolean(true);
    writer.WriteString(std::string(260, 'z'));
    writer.WriteString("\xC3\xA9t\xC3\xA9");
    const Bytes whole = writer.TakeBytes();

    const auto readAll = [](TTaggedReader& r) {
        EXPECT_EQ(r.ReadString(), "kx v1.7");
        EXPECT_EQ(r.ReadReal(), 2451545.5L);
        EXPECT_EQ(r.ReadInteger(), 5263440);
        EXPECT_EQ(r.ReadInteger(), -129);
        EXPECT_EQ(r.ReadInteger(), 7);
        EXPECT_TRUE(r.ReadBoolean());
        EXPECT_EQ(r.ReadString(), std::string(260, 'z'));
        EXPECT_EQ(r.ReadString(), "\xC3\xA9t\xC3\xA9");
    };
    {
        // The uncut stream must read without an error first; otherwise the cuts below could raise
        // for some other reason.
        TTaggedReader reader(whole);
        readAll(reader);
        EXPECT_TRUE(reader.AtEnd());
    }
    // A cut may also fall between two values, as at 9, just after the first string (tag, length
    // and 7 characters). The next read then finds no tag and must raise as well.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        TTaggedReader reader(part);
        EXPECT_THROW(readAll(reader), EReadError) << "cut at " << length;
    }
}

// The announced length has to be checked against the bytes that remain. For UTF-16 the size in
// bytes must not be computed in 32 bits: 2^31 units times 2 would wrap to 0 and seem to fit.
TEST(TaggedValuesRead, LengthsBeyondTheInputFailAtOnce) {
    const Bytes cases[] = {
        {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
        {20, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},
        {18, 0x00, 0x00, 0x00, 0x80, 'a', 0},       // 2^31 units: 2^32 bytes
        {18, 0x02, 0x00, 0x00, 0x00, 'a', 0, 'b'},  // one byte short of two units
        {6, 4, 'a', 'b', 'c'},
    };
    for (const Bytes& bytes : cases) {
        TTaggedReader reader(bytes);
        // The cast prints the tag as a number; a uint8_t would be streamed as a character.
        EXPECT_THROW(reader.ReadString(), EReadError) << int(bytes[0]);
    }
}

TEST(TaggedValuesRead, TryReadStringConsumesNothingWhenThereIsNoString) {
    struct Case {
        Bytes bytes;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {{}, std::nullopt},                // an empty file
        {{2, 0}, std::nullopt},            // a version 1.0 file starts with an integer
        {{6, 9, 'k', 'x'}, std::nullopt},  // a damaged string
        {Concat({{6, 7}, TextBytes("kx v1.6")}), "kx v1.6"},
    };
    for (const Case& c : cases) {
        TTaggedReader reader(c.bytes);
        EXPECT_EQ(reader.TryReadString(), c.text);
        // The offset moves past the whole string or not at all, even when the tag was right and
        // only the text is cut short.
        EXPECT_EQ(reader.Offset(), c.text ? c.bytes.size() : 0u);
    }
    const Bytes integer = {2, 42};
    TTaggedReader reader(integer);
    // Peeking leaves the tag in place, and so does the failed string read, so ReadInteger still
    // finds the whole value.
    EXPECT_EQ(reader.PeekTag(), 2);
    ASSERT_FALSE(reader.TryReadString());
    EXPECT_EQ(reader.ReadInteger(), 42);
    EXPECT_EQ(reader.PeekTag(), std::nullopt);
}

}  // namespace
}  // namespace kestrane
