/*
 * Exercises cDataRecord's binary form: a version word, a member count and the registered members,
 * a string count and length-prefixed strings, then whatever a subclass appends, such as Sample's
 * item list. Item and Sample register their members in RegisterFields, which Load and Save walk in
 * that order, and LateSample adds a member stored only after version 500. The tests cover the
 * exact layout, refusal of newer, damaged and cut files with the record reset, CR stripping,
 * blocked saves, and how copies keep their own member descriptions.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/abort.h"
#include "foundation/data_record.h"
#include "support/byte_builder.h"
#include "support/test_env.h"

namespace {

// Two ints, a double and two strings; a third int that appeared in version
// 501, and a list of sub-records appended behind the base data.
struct Item : cDataRecord {
    std::int32_t value = 0;
    Item() { Item::RegisterFields(DataVersion); }
    void RegisterFields(int) override {
        // Clearing first lets RegisterFields run again for another version without adding members
        // twice; AnOlderDescriptionStaysWithItsObject drops from four members to three this way.
        ClearFieldLists();
        AddField(&value);
    }
};

struct Sample : cDataRecord {
    std::int32_t a = 0, b = 0;
    double d = 0;
    std::int32_t late = 0;
    std::string s1, s2;
    cVector<Item> items;
    bool withLate = false;
    bool withItems = false;

    Sample() { Sample::RegisterFields(DataVersion); }
    void RegisterFields(int version) override {
        ClearFieldLists();
        AddField(&a);
        AddField(&b);
        AddField(&d);
        // Stored only for version 501 and up, so a version-500 file holds three members: a, b and
        // d.
        if (withLate && version > 500) AddField(&late);
        AddString(&s1);
        AddString(&s2);
    }
    bool Load(cDataFile& f) override {
        if (!cDataRecord::Load(f)) return false;
        // The item list follows the base data only when withItems is set, and Save must append it
        // at the same place.
        return !withItems || ReadRecordList(f, items);
    }
    void Save(cDataFile& f) override {
        cDataRecord::Save(f);
        if (withItems) SaveRecordList(f, items);
    }
    // items is not a registered member, so a refused load clears it here after the base reset;
    // RefusesDamagedFilesCleanly expects it empty.
    void OnLoadRefused() override {
        cDataRecord::OnLoadRefused();
        items.clear();
    }
};

// The same record in a later shape, with the member that came in 501. The
// members a type stores depend only on the type and the version, so the
// later shape is a type of its own.
struct LateSample : Sample {
    // Sample's constructor registered while withLate was still false, so the fields are set up
    // again now that the late member counts.
    LateSample() {
        withLate = true;
        UseFields(DataVersion);
    }
};

struct Empty : cDataRecord {};

// Version, member count 3 with 7, -2 and 1.5, then string count 2 with "" and "ab": the bytes
// Sample writes for a=7, b=-2, d=1.5, s2="ab".
ByteBuilder SampleBytes(std::int32_t version) {
    ByteBuilder b;
    b.I32(version).I32(3).I32(7).I32(-2).F64(1.5).I32(2).Str("").Str("ab");
    return b;
}

}  // namespace

TEST(DataRecord, SavesTheDocumentedByteLayout) {
    TestEnv env;
    Sample r;
    r.a = 7;
    r.b = -2;
    r.d = 1.5;
    r.s2 = "ab";
    ASSERT_EQ(r.SaveFile("rec.dat"), 1);
    EXPECT_EQ(env.Dir().ReadHostFile("rec.dat"), SampleBytes(kDataVersion).Str());

    Sample back;
    ASSERT_EQ(back.LoadFile("rec.dat"), 1);
    EXPECT_EQ(back.a, 7);
    EXPECT_EQ(back.b, -2);
    EXPECT_EQ(back.d, 1.5);
    EXPECT_EQ(back.s1, "");
    EXPECT_EQ(back.s2, "ab");
}

TEST(DataRecord, RefusesNewerFilesWithoutTouchingTheRecord) {
    // 0xFFFFFFFF goes out as the all-ones 32-bit word; both versions must be refused as newer and
    // leave a and s1 as set.
    for (std::uint32_t version : {921u, 0xFFFFFFFFu}) {
        TestEnv env;
        env.Dir().WriteHostFile("new.dat", SampleBytes(static_cast<std::int32_t>(version)).Str());
        Sample r;
        r.a = 99;
        r.s1 = "keep";
        EXPECT_EQ(r.LoadFile("new.dat"), 0) << version;
        EXPECT_EQ(NewerFileFlag, 1) << version;
        EXPECT_EQ(r.a, 99);
        EXPECT_EQ(r.s1, "keep");
    }
}

TEST(DataRecord, OlderFileKeepsMembersAddedLater) {
    TestEnv env;
    env.Dir().WriteHostFile("old.dat", SampleBytes(500).Str());
    LateSample r;
    // A version-500 file loads three members into a LateSample; late, absent from the file, keeps
    // 1234, and FileVersion reports what the file held.
    r.late = 1234;
    ASSERT_EQ(r.LoadFile("old.dat"), 1);
    EXPECT_EQ(FileVersion, 500);
    EXPECT_EQ(NewerFileFlag, 0);
    EXPECT_EQ(r.a, 7);
    EXPECT_EQ(r.late, 1234) << "a member the old file does not store keeps its value";
    EXPECT_EQ(r.FieldCount(), 4) << "after the load the lists describe the current version";
}

TEST(DataRecord, StripsCarriageReturnsOnLoad) {
    TestEnv env;
    ByteBuilder b;
    // Version, no members, one string "x\r\ny"; the CR is dropped while loading.
    b.I32(kDataVersion).I32(0).I32(1).Str("x\r\ny");
    env.Dir().WriteHostFile("cr.dat", b.Str());
    Sample r;
    ASSERT_EQ(r.LoadFile("cr.dat"), 1);
    EXPECT_EQ(r.s1, "x\ny");
}

TEST(DataRecord, SaveCutsAStringAtItsFirstZeroByte) {
    TestEnv env;
    Sample r;
    // Saving cuts the member itself to "ab", not only the bytes written.
    r.s1 = std::string("ab\0cd", 5);
    ASSERT_EQ(r.SaveFile("z.dat"), 1);
    EXPECT_EQ(r.s1, "ab");
    Sample back;
    ASSERT_EQ(back.LoadFile("z.dat"), 1) << env.Report();
    EXPECT_EQ(back.s1, "ab");
}

TEST(DataRecord, LongStringsAreSavedWhole) {
    TestEnv env;
    Sample r;
    r.s2.assign(20000, 'q');
    ASSERT_EQ(r.SaveFile("long.dat"), 1);
    Sample back;
    ASSERT_EQ(back.LoadFile("long.dat"), 1);
    EXPECT_EQ(back.s2, r.s2);
}

TEST(DataRecord, AbortFlagBlocksSavingAndKeepsTheOldFile) {
    TestEnv env;
    env.Dir().WriteHostFile("keep.dat", "old content");
    AbortFlag.store(1);
    Sample r;
    EXPECT_EQ(r.SaveFile("keep.dat"), 0);
    // With AbortFlag set no file is even opened for writing, so neither file changes or appears.
    EXPECT_EQ(OpenDataFileWrite("other.dat"), nullptr);
    EXPECT_EQ(env.Dir().ReadHostFile("keep.dat"), "old content");
    EXPECT_FALSE(env.Dir().HostFileExists("other.dat"));
}

TEST(DataRecord, FailedSaveKeepsTheOldFile) {
    TestEnv env;
    env.Dir().WriteHostFile("dir.dat/inside", "x");  // target is a folder
    Sample r;
    EXPECT_EQ(r.SaveFile("dir.dat"), 0);
    EXPECT_EQ(r.SaveFile("missing\\folder\\x.dat"), 0);
    EXPECT_EQ(env.Dir().ReadHostFile("dir.dat/inside"), "x");
}

TEST(DataRecord, EmptyPathTriesTheFileErr) {
    TestEnv env;
    env.Dir().WriteHostFile("err", SampleBytes(kDataVersion).Str());
    Sample r;
    EXPECT_EQ(r.LoadFile(""), 1);
    EXPECT_EQ(r.a, 7);
}

TEST(DataRecord, RefusesDamagedFilesCleanly) {
    struct Case {
        const char* name;
        ByteBuilder bytes;
    };
    // Each buffer breaks one rule: four members where Sample registers three, three strings where
    // it registers two, a string length of 0 (lengths count one byte beyond the text, so 1 is the
    // least), a length of 1000 with three bytes behind it, and item counts that are huge or
    // negative.
    ByteBuilder tooManyMembers, tooManyStrings, zeroLength, longLength, hugeList, negativeList;
    tooManyMembers.I32(kDataVersion).I32(4).I32(1).I32(2).F64(3).I32(4).I32(0);
    tooManyStrings.I32(kDataVersion).I32(0).I32(3).Str("").Str("").Str("");
    zeroLength.I32(kDataVersion).I32(0).I32(1).I32(0);
    longLength.I32(kDataVersion).I32(0).I32(1).I32(1000).Bytes("abc");
    hugeList.Append(SampleBytes(kDataVersion)).I32(0x7FFFFFFF).I32(0).I32(0);
    negativeList.Append(SampleBytes(kDataVersion)).I32(-1);
    std::vector<Case> cases = {{"member count above the registered", tooManyMembers},
                               {"string count above the registered", tooManyStrings},
                               {"string length below 1", zeroLength},
                               {"string length beyond the file", longLength},
                               {"list count beyond the file", hugeList},
                               {"negative list count", negativeList}};
    for (auto& c : cases) {
        TestEnv env;
        env.Dir().WriteHostFile("bad.dat", c.bytes.Str());
        Sample r;
        r.withItems = true;
        r.items.resize(2);
        r.a = 5;
        EXPECT_EQ(r.LoadFile("bad.dat"), 0) << c.name;
        EXPECT_EQ(AbortFlag.load(), 0) << c.name << ": a bad file is refused, not a fatal close";
        EXPECT_EQ(r.a, 0) << c.name << ": a refused record is reset";
        EXPECT_TRUE(r.items.empty()) << c.name;
        EXPECT_NE(env.Report().find("bad.dat"), std::string::npos) << c.name << ": the report names the file";
    }
}

TEST(DataRecord, EveryTruncationOfAGoodFileIsRefused) {
    TestEnv env;
    Sample full;
    full.withItems = true;
    full.a = 3;
    full.s2 = "hello";
    full.items.resize(3);
    ASSERT_EQ(full.SaveFile("full.dat"), 1);
    std::string bytes = env.Dir().ReadHostFile("full.dat");
    // Every prefix from the empty file up to one byte short must fail; the whole file then still
    // loads its three items.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        env.Dir().WriteHostFile("cut.dat", bytes.substr(0, n));
        Sample r;
        r.withItems = true;
        EXPECT_EQ(r.LoadFile("cut.dat"), 0) << "cut at " << n;
    }
    Sample whole;
    whole.withItems = true;
    EXPECT_EQ(whole.LoadFile("full.dat"), 1);
    EXPECT_EQ(whole.items.size(), 3u);
}

TEST(DataRecord, RecordWithoutMembersRefusesAnyMember) {
    TestEnv env;
    ByteBuilder good, bad;
    // Member count 0 and string count 0 are accepted; a single member is refused because Empty
    // registers none.
    good.I32(kDataVersion).I32(0).I32(0);
    bad.I32(kDataVersion).I32(1).I32(5).I32(0);
    env.Dir().WriteHostFile("good.dat", good.Str());
    env.Dir().WriteHostFile("bad.dat", bad.Str());
    Empty e;
    EXPECT_EQ(e.LoadFile("good.dat"), 1);
    EXPECT_EQ(e.LoadFile("bad.dat"), 0);
}

TEST(DataRecord, CopiesDescribeTheirOwnMembers) {
    TestEnv env;
    Sample src;
    src.a = 1;
    src.s1 = "src";
    // Copies must register pointers to their own members; if they pointed into src, copy.dat would
    // hold 1 and "src" instead of the copy's values.
    Sample copy(src);
    copy.a = 2;
    copy.s1 = "copy";
    ASSERT_EQ(copy.SaveFile("copy.dat"), 1);
    Sample assigned;
    assigned = src;
    assigned.a = 3;
    ASSERT_EQ(assigned.SaveFile("assigned.dat"), 1);

    Sample back;
    ASSERT_EQ(back.LoadFile("copy.dat"), 1);
    EXPECT_EQ(back.a, 2);
    EXPECT_EQ(back.s1, "copy");
    ASSERT_EQ(back.LoadFile("assigned.dat"), 1);
    EXPECT_EQ(back.a, 3);
    EXPECT_EQ(back.s1, "src");
    EXPECT_EQ(src.a, 1) << "the source is untouched";
}

TEST(DataRecord, AnOlderDescriptionStaysWithItsObject) {
    LateSample older;
    // Registering again for version 500 leaves older with a, b and d only.
    older.RegisterFields(500);
    LateSample current;
    EXPECT_EQ(older.FieldCount(), 3);
    EXPECT_EQ(current.FieldCount(), 4) << "objects made later use the shared description of the current version";
    LateSample copy(older);
    EXPECT_EQ(copy.FieldCount(), 3) << "a copy takes the description of its source";
    LateSample moved;
    moved = LateSample(older);
    EXPECT_EQ(moved.FieldCount(), 3) << "so does a record moved into another";
    copy.Reset();
    EXPECT_EQ(copy.FieldCount(), 4);
}

TEST(DataRecord, ResetAndCopyFrom) {
    Sample a, b;
    a.a = 4;
    a.d = 2.5;
    a.s2 = "x";
    b.CopyFrom(a);
    EXPECT_EQ(b.a, 4);
    EXPECT_EQ(b.d, 2.5);
    EXPECT_EQ(b.s2, "x");
    b.Reset();
    EXPECT_EQ(b.a, 0);
    EXPECT_EQ(b.d, 0.0);
    EXPECT_EQ(b.s2, "");
}

// A record is read in place from the file's bytes; a short or damaged one
// fails where the file's own reads stop, with their reason, and keeps what
// was read before that point: the members and texts in front of the cut,
// a member block cut in two zeroed, the rest as they were (CR bytes
// dropped).
TEST(DataRecord, AShortOrDamagedRecordStopsWhereItsBytesEnd) {
    // No version word: count 3 at 0, a at 4, b at 8, d at 12, text count 2 at 20, "a\rb" as length
    // 4 at 24 with four bytes at 28, "hello" as length 6 at 32 with six bytes at 36, ending at 42.
    const ByteBuilder whole = ByteBuilder().I32(3).I32(7).I32(-2).F64(1.5).I32(2).Str("a\rb").Str("hello");  // 42 bytes
    const auto cut = [&whole](std::size_t n) { return whole.Truncated(n); };
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        const char* reason;
        std::size_t position;
        std::int32_t a, b;
        double d;
        const char *s1, *s2;
    };
    // Cut at 10, a is read but b has only two of its four bytes, so position stays 8, b is zeroed
    // and d keeps 9.5. Cut at 30, length 4 is read but only two text bytes follow, so the reason
    // names the length and position is 28. Texts not reached keep their value with CR dropped, so
    // "o\rld" becomes "old".
    const Case cases[] = {
        {"whole", whole.Str(), true, "", 42, 7, -2, 1.5, "ab", "hello"},
        {"fewer members stored", ByteBuilder().I32(2).I32(7).I32(-2).I32(2).Str("a").Str("b").Str(), true, "", 28, 7,
         -2, 9.5, "a", "b"},
        {"cut in a member", cut(10), false, "file ends early", 8, 7, 0, 9.5, "old", "x"},
        {"cut in the member count", cut(2), false, "file ends early", 0, 100, 100, 9.5, "old", "x"},
        {"cut in the text count", cut(22), false, "file ends early", 20, 7, -2, 1.5, "old", "x"},
        {"cut in the first text", cut(30), false, "string length 4", 28, 7, -2, 1.5, "old", "x"},
        {"cut in the second length", cut(34), false, "file ends early", 32, 7, -2, 1.5, "ab", "x"},
        {"cut in the second text", cut(40), false, "string length 6", 36, 7, -2, 1.5, "ab", "x"},
        {"more texts than registered", ByteBuilder().I32(3).I32(7).I32(-2).F64(1.5).I32(3).Str(), false,
         "string count 3 above 2", 24, 7, -2, 1.5, "old", "x"},
        {"a text of length 0", ByteBuilder().I32(3).I32(7).I32(-2).F64(1.5).I32(2).Str("a").I32(0).Str(), false,
         "string length 0", 34, 7, -2, 1.5, "a", "x"},
    };
    for (const Case& c : cases) {
        // Load runs on raw bytes with no version word, so FileVersion is set to the current
        // version before each case.
        FileVersion = kDataVersion;
        cDataFile f("record", std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        Sample r;
        r.a = r.b = 100;
        r.d = 9.5;
        r.s1 = "o\rld";
        r.s2 = "x";
        EXPECT_EQ(r.Load(f), c.ok) << c.what;
        EXPECT_EQ(f.FailReason(), c.reason) << c.what;
        EXPECT_EQ(f.Position(), c.position) << c.what;
        EXPECT_EQ(r.a, c.a) << c.what;
        EXPECT_EQ(r.b, c.b) << c.what;
        EXPECT_EQ(r.d, c.d) << c.what;
        EXPECT_EQ(r.s1, c.s1) << c.what;
        EXPECT_EQ(r.s2, c.s2) << c.what;
    }
}
