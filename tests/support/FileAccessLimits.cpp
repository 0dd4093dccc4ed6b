/*
 * Narrows what the process or the calling thread may do to files for the lifetime of an object:
 * the constructor keeps the old state and the destructor puts it back, so nested objects must end
 * in reverse order of creation.
 */
#include "support/FileAccessLimits.h"

#include <csignal>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // By default SIGXFSZ kills the process, so it is ignored before the limit drops.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit moves; with the hard limit kept, an unprivileged process can raise it
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

namespace {
constexpr unsigned OverrideCaps = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct* data)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct* data)
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return syscall(SYS_capset, &header, data) == 0;
}
} // namespace

PermissionBitsEnforced::PermissionBitsEnforced()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data) || (data[0].effective & OverrideCaps) == 0)
        return;
    m_oldEffective = data[0].effective;
    // The permitted set stays as it was, which is what lets the destructor raise these bits again.
    data[0].effective &= ~OverrideCaps;
    m_changed = setCapabilities(data);
}

PermissionBitsEnforced::~PermissionBitsEnforced()
{
    if (!m_changed)
        return;
    __user_cap_data_struct data[2] = {};
    if (capabilities(data)) {
        data[0].effective = m_oldEffective;
        setCapabilities(data);
    }
}
