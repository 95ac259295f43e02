#include "exercise/practice/practice_statistics.h"

#include "support/tally.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace strahlen {
namespace {

constexpr const char* kZeros = "1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,0"; // types 1 to 4, nothing counted

std::string written(const std::string& type0, const std::string& rest = kZeros) {
    return "2;0=" + type0 + ";" + rest;
}

TEST(Statistics, CountsPerTypeAndSessionAndKeepsTheOverallAsText) {
    Statistics stats;
    stats.record(kErsterStrahlensatz, Outcome::FirstTry);
    stats.record(kErsterStrahlensatz, Outcome::FirstTry);
    stats.record(kZweiStrahlenDreiPar, Outcome::GivenUp);
    stats.record(kDreiStrahlenZweiPar, Outcome::WithHints);
    stats.record(kDreiStrahlenZweiPar, Outcome::Open); // not settled: nothing
    EXPECT_EQ(stats.session(kErsterStrahlensatz), (Tally{2, 0, 0}));
    EXPECT_EQ(stats.sessionTotal(), (Tally{2, 1, 1}));
    EXPECT_EQ(stats.save(), "2;0=2,0,0;1=0,0,0;2=0,0,0;3=0,0,1;4=0,1,0");

    // The next run starts a new session on the stored overall counts.
    Statistics next;
    const std::uint64_t before = next.revision();
    ASSERT_EQ(next.load(stats.save()), StoredText::Readable);
    EXPECT_EQ(next.overallTotal(), (Tally{2, 1, 1}));
    EXPECT_EQ(next.sessionTotal(), Tally{});
    next.record(kErsterStrahlensatz, Outcome::WithHints);
    EXPECT_EQ(next.overall(kErsterStrahlensatz), (Tally{2, 1, 0}));
    EXPECT_EQ(next.session(kErsterStrahlensatz), (Tally{0, 1, 0}));
    EXPECT_GT(next.revision(), before);
    EXPECT_EQ(next.storeMessage(), "");

    next.reset();
    EXPECT_EQ(next.overallTotal(), Tally{});
    EXPECT_EQ(next.sessionTotal(), Tally{});
    EXPECT_EQ(next.save(), written("0,0,0"));
}

// What the store holds after one task solved at the first try, for what it
// held before: this version's text, or nothing written at all.
struct StoreCase {
    const char* name;
    std::string stored;
    std::optional<std::string> after; // none: left as it was
    StoredText found = StoredText::Readable;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredTexts : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoredTexts, AreKeptOrLeftAsTheyAreButNeverZeroed) {
    const StoreCase& c = GetParam();
    Statistics stats;
    EXPECT_EQ(stats.load(c.stored), c.found);
    stats.record(kErsterStrahlensatz, Outcome::FirstTry);
    const std::optional<std::string> after = stats.saveOver(c.stored);
    EXPECT_EQ(after, c.after);
    if (c.after) {
        EXPECT_EQ(stats.storeMessage(), "");
        // Read again, it gives the same counts and writes the same text.
        Statistics again;
        EXPECT_EQ(again.load(*after), StoredText::Readable);
        EXPECT_EQ(again.overallTotal(), stats.overallTotal());
        EXPECT_EQ(again.saveOver(*after), after);
        return;
    }
    // Practice goes on in memory, the message says so, and the next write
    // leaves the store alone too.
    EXPECT_EQ(stats.overall(kErsterStrahlensatz), (Tally{1, 0, 0}));
    EXPECT_EQ(stats.overallTotal(), (Tally{1, 0, 0}));
    const std::string message = stats.storeMessage();
    EXPECT_NE(message.find("wurde nicht verändert"), std::string::npos) << message;
    EXPECT_NE(message.find(c.found == StoredText::Later ? "neueren Version" : "nicht lesbar"),
              std::string::npos)
        << message;
    stats.record(kErsterStrahlensatz, Outcome::GivenUp);
    EXPECT_EQ(stats.saveOver(c.stored), std::nullopt);
    // Once the store can take them (emptied by hand), the counts go there.
    EXPECT_EQ(stats.saveOver(""), written("1,0,1"));
    EXPECT_EQ(stats.storeMessage(), "");
}

const std::string kOld = ";0,0,0;0,0,0;0,0,0;0,0,0"; // version 1, types 1 to 4

INSTANTIATE_TEST_SUITE_P(
    Statistics, StoredTexts,
    ::testing::Values(
        StoreCase{"nothing stored", "", written("1,0,0")},
        StoreCase{"version 1", "1;3,0,1;0,0,0;0,2,0;0,0,0;0,0,4",
                  written("4,0,1", "1=0,0,0;2=0,2,0;3=0,0,0;4=0,0,4")},
        StoreCase{"a trailing space", "1;3,0,1" + kOld + " ", written("4,0,1")},
        StoreCase{"space and line ends around everything",
                  " 1 ; 3 , 0 ,1 ;\t0,0,0;0,0,0;0,0,0;0,0,0\r\n", written("4,0,1")},
        StoreCase{"a sixth group, kept", "1;3,0,1" + kOld + ";7,8,9",
                  written("4,0,1", std::string(kZeros) + ";5=7,8,9")},
        StoreCase{"a count beyond 32 bits", "1;9999999999,0,0" + kOld, written("10000000000,0,0")},
        StoreCase{"the largest count stays", "2;0=9223372036854775807,0,0",
                  written("9223372036854775807,0,0")},
        StoreCase{"groups of a later program, kept in their order",
                  "2;4=0,0,1; 0/wort = 5,0,0 ;baum=1,2,3;0=1,0,0;",
                  written("2,0,0", "1=0,0,0;2=0,0,0;3=0,0,0;4=0,0,1;0/wort=5,0,0;baum=1,2,3")},
        // A level's counts are read and written after the types' counts;
        // Stufe 3 is the types' own, so a key for it is a later program's.
        StoreCase{"counts per level", "2;0/stufe3=1,1,1;4/stufe2=0,1,0;0=1,0,0;0/stufe1=5,0,0",
                  written("2,0,0", std::string(kZeros) + ";0/stufe1=5,0,0;4/stufe2=0,1,0;" +
                                       "0/stufe3=1,1,1")},
        // The kinds of task (5 and up) are read as the figure types are; a
        // number that is no kind is a later program's.
        StoreCase{"counts of the kinds", "2;99=1,1,1;12=0,1,0;0=1,0,0;5/stufe1=1,0,0;05=3,0,0",
                  written("2,0,0",
                          std::string(kZeros) + ";12=0,1,0;5/stufe1=1,0,0;99=1,1,1;" + "05=3,0,0")},
        StoreCase{"a kind's counts unreadable", "2;0=1,0,0;6=1,0", std::nullopt,
                  StoredText::Unreadable},
        StoreCase{"a level's counts unreadable", "2;0=1,0,0;1/stufe2=1,0", std::nullopt,
                  StoredText::Unreadable},
        StoreCase{"a negative count", "1;0,0,-1" + kOld, std::nullopt, StoredText::Unreadable},
        StoreCase{"a plus sign", "1;+1,0,0" + kOld, std::nullopt, StoredText::Unreadable},
        StoreCase{"a count beyond 2^63 - 1", "1;9223372036854775808,0,0" + kOld, std::nullopt,
                  StoredText::Unreadable},
        StoreCase{"version 2 in the form of version 1", "2;0,0,0" + kOld, std::nullopt,
                  StoredText::Unreadable},
        StoreCase{"a later version", "3;0=1,0,0;1=0,0,0", std::nullopt, StoredText::Later},
        StoreCase{"a version beyond 64 bits", "18446744073709551616;x", std::nullopt,
                  StoredText::Later},
        StoreCase{"version 0", "0;0,0,0" + kOld, std::nullopt, StoredText::Unreadable},
        StoreCase{"too few groups", "1;1,2,3", std::nullopt, StoredText::Unreadable},
        StoreCase{"not a version", "x;1,2,3" + kOld, std::nullopt, StoredText::Unreadable},
        StoreCase{"four counts for a type", "2;0=1,2,3,4", std::nullopt, StoredText::Unreadable},
        StoreCase{"a type twice", "2;0=1,0,0;0=1,0,0", std::nullopt, StoredText::Unreadable},
        StoreCase{"a group without a key", "2;1,0,0", std::nullopt, StoredText::Unreadable},
        StoreCase{"one day's counts", "2;tag=2026-03-14;0=1,0,0", std::nullopt,
                  StoredText::Unreadable}),
    [](const ::testing::TestParamInfo<StoreCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != 0; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Tasks practised at Stufe 1 or 2 count in their type's counts and in their
// level's as well; two writers of one store add up per level too.
TEST(Statistics, CountsPerLevelGoIntoTheTextBesideTheTypes) {
    Statistics stats;
    stats.record(kErsterStrahlensatz, Outcome::FirstTry, 1);
    stats.record(kErsterStrahlensatz, Outcome::GivenUp, 2);
    stats.record(kErsterStrahlensatz, Outcome::WithHints, 3);
    stats.record(kZweiStrahlenZweiPar, Outcome::FirstTry);
    EXPECT_EQ(stats.overall(kErsterStrahlensatz), (Tally{1, 1, 1}));
    EXPECT_EQ(stats.overallAt(1, kErsterStrahlensatz), (Tally{1, 0, 0}));
    EXPECT_EQ(stats.overallAt(2, kErsterStrahlensatz), (Tally{0, 0, 1}));
    EXPECT_EQ(stats.overallAt(3, kErsterStrahlensatz), Tally{});
    const std::string text = stats.saveOver("").value_or("");
    EXPECT_EQ(text, "2;0=1,1,1;1=0,0,0;2=1,0,0;3=0,0,0;4=0,0,0;0/stufe1=1,0,0;0/stufe2=0,0,1");

    Statistics other;
    ASSERT_EQ(other.load(text), StoredText::Readable);
    EXPECT_EQ(other.overallAt(2, kErsterStrahlensatz), (Tally{0, 0, 1}));
    other.record(kErsterStrahlensatz, Outcome::FirstTry, 1);
    stats.record(kErsterStrahlensatz, Outcome::FirstTry, 1);
    const std::optional<std::string> merged = other.saveOver(*stats.saveOver(text));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, "2;0=3,1,1;1=0,0,0;2=1,0,0;3=0,0,0;4=0,0,0;0/stufe1=3,0,0;0/stufe2=0,0,1");
}

// A level's counts over all types, as the statistics dialog and the page show
// them: this session's, today's and the overall, each from its own store, and
// none for Stufe 3, whose counts the text does not keep apart.
TEST(Statistics, LevelTotalsAddUpTheTypesOfEachStore) {
    Statistics stats;
    stats.setToday("2026-03-14");
    ASSERT_EQ(stats.load("2;0=4,0,0;1=1,0,0;0/stufe1=3,0,0;1/stufe1=1,0,0;2/stufe2=0,2,0"),
              StoredText::Readable);
    ASSERT_EQ(stats.loadToday("2;tag=2026-03-14;0=1,0,0;0/stufe1=1,0,0"), StoredText::Readable);
    stats.record(kErsterStrahlensatz, Outcome::GivenUp, 1);
    stats.record(kZweiterStrahlensatz, Outcome::FirstTry, 1);
    stats.record(kZweiStrahlenZweiPar, Outcome::WithHints, 2);
    stats.record(kZweiStrahlenZweiPar, Outcome::WithHints, 3);
    EXPECT_EQ(stats.sessionTotalAt(1), (Tally{1, 0, 1}));
    EXPECT_EQ(stats.sessionTotalAt(2), (Tally{0, 1, 0}));
    EXPECT_EQ(stats.todayTotalAt(1), (Tally{2, 0, 1}));
    EXPECT_EQ(stats.overallTotalAt(1), (Tally{5, 0, 1}));
    EXPECT_EQ(stats.overallTotalAt(2), (Tally{0, 3, 0}));
    for (const int stufe : {0, 3, 4}) {
        EXPECT_EQ(stats.sessionTotalAt(stufe), Tally{}) << stufe;
        EXPECT_EQ(stats.overallTotalAt(stufe), Tally{}) << stufe;
    }
    stats.reset();
    EXPECT_EQ(stats.sessionTotalAt(1), Tally{});
    EXPECT_EQ(stats.overallTotalAt(2), Tally{});
}

TEST(Statistics, CountsOfSixtyFourBitsStopAtTheLargest) {
    // Two types at 2^31 - 1 once made "Zusammen -2".
    Statistics stats;
    ASSERT_EQ(stats.load("1;2147483647,0,0;2147483647,0,0;0,0,0;0,0,0;0,0,0"),
              StoredText::Readable);
    EXPECT_EQ(stats.overallTotal(), (Tally{4294967294, 0, 0}));

    const std::string most = "9223372036854775807";
    ASSERT_EQ(stats.load("2;0=" + most + "," + most + ",0;1=" + most + ",0,0"),
              StoredText::Readable);
    EXPECT_EQ(stats.overallTotal().firstTry, INT64_MAX);
    EXPECT_EQ(stats.overallTotal().total(), INT64_MAX);
    stats.record(kErsterStrahlensatz, Outcome::FirstTry);
    EXPECT_EQ(stats.overall(kErsterStrahlensatz).firstTry, INT64_MAX);
    // Another writer's counts on top stop there too.
    EXPECT_EQ(stats.saveOver("2;0=" + most + ",0,0"), written(most + ",0,0"));
}

// Two windows or two browser tabs keep their counts in one store: each write
// adds what that one counted since its last read or write to what is stored.
TEST(Statistics, TwoWritersOfOneStoreAddUp) {
    std::string store = "1;3,0,1" + kOld;
    Statistics first, second;
    ASSERT_EQ(first.load(store), StoredText::Readable);
    ASSERT_EQ(second.load(store), StoredText::Readable);
    first.record(kErsterStrahlensatz, Outcome::FirstTry);
    store = first.saveOver(store).value();
    EXPECT_EQ(store, written("4,0,1"));
    second.record(kErsterStrahlensatz, Outcome::FirstTry);
    second.record(kZweiterStrahlensatz, Outcome::GivenUp);
    store = second.saveOver(store).value();
    EXPECT_EQ(store, written("5,0,1", "1=0,0,1;2=0,0,0;3=0,0,0;4=0,0,0"));
    EXPECT_EQ(second.overallTotal(), (Tally{5, 0, 2})); // it shows the other's count too
    // Writing again without new counts changes nothing.
    EXPECT_EQ(first.saveOver(store), store);
    // A group that a later program of the same version added meanwhile stays.
    store += ";0/stufe1=1,0,0";
    first.record(kErsterStrahlensatz, Outcome::WithHints);
    store = first.saveOver(store).value();
    EXPECT_EQ(store, written("5,1,1", "1=0,0,1;2=0,0,0;3=0,0,0;4=0,0,0;0/stufe1=1,0,0"));

    // After a reset this one's zeros stand, and counting goes on from there;
    // the groups it does not know go with the counts they belong to.
    second.reset();
    store = second.saveOver(store).value();
    EXPECT_EQ(store, written("0,0,0"));
    first.record(kErsterStrahlensatz, Outcome::WithHints);
    EXPECT_EQ(first.saveOver(store), written("0,1,0"));
}

// The page's "Heute": today's counts with their date, in a store of their own
// that two tabs share; the date is the device's, given by the front end.
TEST(Statistics, TodaysCountsKeepTheirDateAndStartAgainOnANewDay) {
    Statistics tab1, tab2;
    tab1.setToday("2026-03-14");
    ASSERT_EQ(tab1.loadToday(""), StoredText::Readable);
    tab1.record(kErsterStrahlensatz, Outcome::FirstTry);
    std::string store = tab1.saveTodayOver("").value();
    EXPECT_EQ(store, "2;tag=2026-03-14;0=1,0,0;" + std::string(kZeros));

    // A reload, or a second tab, on the same day goes on from there.
    tab2.setToday("2026-03-14");
    ASSERT_EQ(tab2.loadToday(store), StoredText::Readable);
    EXPECT_EQ(tab2.todayTotal(), (Tally{1, 0, 0}));
    EXPECT_EQ(tab2.sessionTotal(), Tally{});
    tab2.record(kErsterStrahlensatz, Outcome::GivenUp);
    store = tab2.saveTodayOver(store).value();
    tab1.record(kErsterStrahlensatz, Outcome::WithHints);
    store = tab1.saveTodayOver(store).value();
    EXPECT_EQ(store, "2;tag=2026-03-14;0=1,1,1;" + std::string(kZeros));
    EXPECT_EQ(tab1.todayTotal(), (Tally{1, 1, 1}));

    // Midnight: today starts from zero, the overall counts stay, and the
    // stored day is replaced by the new one.
    tab1.setToday("2026-03-15");
    EXPECT_EQ(tab1.todayTotal(), Tally{});
    EXPECT_EQ(tab1.overallTotal(), (Tally{1, 1, 0}));
    tab1.record(kZweiterStrahlensatz, Outcome::FirstTry);
    store = tab1.saveTodayOver(store).value();
    EXPECT_EQ(store, "2;tag=2026-03-15;0=0,0,0;1=1,0,0;2=0,0,0;3=0,0,0;4=0,0,0");
    // Yesterday's text read on a new day gives nothing for today.
    Statistics later;
    later.setToday("2026-03-16");
    EXPECT_EQ(later.loadToday(store), StoredText::Readable);
    EXPECT_EQ(later.todayTotal(), Tally{});

    // A later version's day is left alone, with the message.
    Statistics newer;
    newer.setToday("2026-03-15");
    EXPECT_EQ(newer.loadToday("3;tag=2026-03-15"), StoredText::Later);
    newer.record(kErsterStrahlensatz, Outcome::FirstTry);
    EXPECT_EQ(newer.saveTodayOver("3;tag=2026-03-15"), std::nullopt);
    EXPECT_NE(newer.storeMessage().find("neueren Version"), std::string::npos);
    EXPECT_EQ(newer.todayTotal(), (Tally{1, 0, 0}));
}

} // namespace
} // namespace strahlen
