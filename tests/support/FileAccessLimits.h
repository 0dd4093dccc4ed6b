#pragma once
#include <sys/resource.h>

// Limits that let a test provoke refused writes without a full disk or another user account.

// While it lives, files of this process cannot grow past the given size: a write beyond it
// fails with EFBIG (SIGXFSZ is ignored meanwhile), as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// While it lives, the calling thread obeys file permission bits even when run as root (the
// capabilities that override them are dropped from its effective set and restored after).
class PermissionBitsEnforced
{
public:
    PermissionBitsEnforced();
    ~PermissionBitsEnforced();
    PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
    PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

private:
    unsigned m_oldEffective = 0;
    bool m_changed = false;
};
