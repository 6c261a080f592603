/*
 * Checks the record store beneath the manager. The first test inserts places through the manager,
 * then reads them straight from the volume with a seek on their create time; the second needs no
 * stored rows, and checks which columns and values queries and records refuse.
 */
#include "engine/store/Schema.h"
#include "engine/store/StEdbVolume.h"
#include "engine/tests/StoreFixture.h"

namespace {

using namespace schema;
using Edb = StoreTest;

TEST_F(Edb, SeeksByEveryKindOfComparison) {
    // Seeking at 20 splits these times: Smaller finds only 10, GreaterOrEqual finds 20 and 30.
    const UINT ids[] = {Insert({u"a", 10}), Insert({u"b", 20}), Insert({u"c", 30})};
    const struct {
        SeekKind kind;
        std::vector<UINT> found;
    } cases[] = {
        {SeekKind::Equal, {ids[1]}},
        {SeekKind::Greater, {ids[2]}},
        {SeekKind::Smaller, {ids[0]}},
        {SeekKind::SmallerOrEqual, {ids[0], ids[1]}},
        {SeekKind::GreaterOrEqual, {ids[1], ids[2]}},
    };
    for (const auto& [kind, expected] : cases) {
        CStEdbDatabase database(kRecordsDatabase);
        CStEdbQuery query(kRecordsDatabase);
        // The vectors are compared by position, so results must come in the order of `ids`, which
        // is oldest first.
        query.SetSortOrder(VG_SORT_OLDEST_FIRST);
        query.SetSeekKind(kind);
        query.AddSeekFileTime(CreateTime, FILETIME::FromCount(20));
        ASSERT_EQ(CStEdbVolume::Instance().Read(database, query), EdbResult::Ok);
        std::vector<UINT> found;
        for (const CStEdbRecord& record : query.GetResults())
            found.push_back(record.GetOid());
        EXPECT_EQ(found, expected) << int(kind);
    }
}

TEST_F(Edb, RefusesAndLogsColumnsThatDoNotFit) {
    const DebugOutput log;
    CStEdbQuery query(kRecordsDatabase);
    EXPECT_TRUE(query.AddColumn(Name));
    EXPECT_FALSE(query.AddColumn(Name));
    EXPECT_FALSE(query.AddColumn(13));
    EXPECT_FALSE(query.AddSeekInt(Name, 1));

    CStEdbRecord record(kVersionDatabase);
    EXPECT_FALSE(record.SetInt(1, 5));
    EXPECT_FALSE(record.SetDouble(kVersionColumn, 5));
    // Setting a column again succeeds, unlike adding one twice to a query, and the count stays 1.
    EXPECT_TRUE(record.SetInt(kVersionColumn, 4) && record.SetInt(kVersionColumn, 5));
    EXPECT_EQ(record.GetCount(), 1);
    std::byte tooSmall[sizeof(LONG) - 1];
    EXPECT_FALSE(record.CopyTo(tooSmall));
    EXPECT_TRUE(log.Has("VelmoVestigaEng: elog 13 StEDB "));
}

}  // namespace
