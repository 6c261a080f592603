#pragma once

#include <filesystem>

/// A file system in memory that holds a little more than the reserve which an import or export asks for.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder);
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk();

    void Fill() const;
    void Free() const;

private:
    std::filesystem::path m_folder;
};

/// The phone's root on such a disk. Its debug log lies elsewhere, so that it can tell what happened on a full one.
class SmallRoot : public SmallDisk {
public:
    SmallRoot();

    /// Whether the store or the registry was ever taken for damaged.
    bool HasSetAside() const;
};
