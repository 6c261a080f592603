#pragma once

// A store that the release before the waiting folder left in a store that has one. This release had loaded two
// places into it: "A" with a photo and a voice note, "B" with a photo. The earlier release then changed A's name, gave
// it a new photo and removed its voice note, and was killed after its commit and before it moved the new photo in or
// deleted the voice note: its own test program for killed edits (`engine_on_failing_disk kill 15 edit`), at its 15th
// disk call. Its new photo waits beside the place under the number of its note. The volume is the sqlite3 tool's dump.

#include <string_view>
#include <utility>

inline constexpr std::string_view kVolumeLeftByAnEarlierRelease = R"(
PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE [Vestiga] (id INTEGER PRIMARY KEY AUTOINCREMENT, [name] TEXT, [category] INTEGER, [rating] INTEGER, [phone] TEXT, [latitude] REAL, [longitude] REAL, [cell_latitude] REAL, [cell_longitude] REAL, [address] TEXT, [note] TEXT, [modify_time] INTEGER, [create_time] INTEGER);
INSERT INTO Vestiga VALUES(1,'A2',0,0,'',0.0,0.0,0.0,0.0,'','',134430939045830000,1);
INSERT INTO Vestiga VALUES(2,'B',0,0,'',0.0,0.0,0.0,0.0,'','',134430938921720000,128807712000000000);
CREATE TABLE [Version] (id INTEGER PRIMARY KEY AUTOINCREMENT, [version] INTEGER);
INSERT INTO Version VALUES(1,5);
CREATE TABLE [PendingFiles] (id INTEGER PRIMARY KEY AUTOINCREMENT, [record] INTEGER, [kind] INTEGER, [action] INTEGER);
INSERT INTO PendingFiles VALUES(1,1,0,1);
INSERT INTO PendingFiles VALUES(2,1,1,0);
DELETE FROM sqlite_sequence;
INSERT INTO sqlite_sequence VALUES('Version',1);
INSERT INTO sqlite_sequence VALUES('Vestiga',2);
INSERT INTO sqlite_sequence VALUES('PendingFiles',2);
CREATE INDEX [Vestiga_order_0] ON [Vestiga] ([category], [name]);
CREATE INDEX [Vestiga_order_1] ON [Vestiga] ([category], [create_time] DESC);
CREATE UNIQUE INDEX [Vestiga_order_2] ON [Vestiga] ([create_time]);
COMMIT;
)";

/// Beside the volume, with what they hold. The waiting folder is empty.
inline constexpr std::pair<std::u16string_view, std::string_view> kFilesLeftByAnEarlierRelease[] = {
    {u"thumbnails\\00000001.jpg", "a photo"},
    {u"thumbnails\\00000001.jpg.2.new", "new photo"},
    {u"thumbnails\\00000002.jpg", "b photo"},
    {u"voices\\00000001.amr", "#!AMR\na voice"},
};
