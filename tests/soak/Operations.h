#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenarios/RecordScreens.h"
#include "tests/soak/Soak.h"

/// One way in which a user changes the store or the backup, taken to just before its first write.
struct Operation {
    /// What it will store, in order. One with the create time of a stored record takes that one's place.
    std::vector<TestRecord> records;

    /// The commands that carry it out. Without any, it is the importer's run on kImporterInput.
    std::vector<int> commands;

    /// In the debug output from now on: that all is done, and that it was given up.
    std::string success;
    std::string failure;

    /// How many of the records are known to be stored, by that output.
    std::function<std::size_t(const std::string&)> confirmed = [](const std::string&) { return 0; };

    bool writesBackup = false;
};

struct OperationKind {
    std::string name;
    std::vector<std::string> journalArguments;
    Operation (*prepare)(RecordScreens&, Dice&);
};

extern const std::vector<OperationKind> kOperationKinds;

inline constexpr WCHAR kImporterInput[] = u"\\Windows\\vestiga_config.txt";

std::filesystem::path CardFolder();
std::filesystem::path BackupFile();

/// Exports the store to the card, without the journal.
void BackUpStore();

/// Gives the store a few records, and the card a backup that holds other versions of some of them, and some more.
void SetUpStoreAndBackup(Dice& dice);

/// Empties the store to find out. Nothing when the backup cannot be imported to its end.
std::optional<std::vector<TestRecord>> RecordsInBackup();
