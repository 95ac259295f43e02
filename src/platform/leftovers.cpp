#include "leftovers.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace strahlen {

namespace {

// The PID in a temporary name, after ".strahlen-", and what follows it: a
// serial and ".tmp" for a file, six letters or digits (mkdtemp's) for a
// folder. 0 for another name.
long leftoverPid(const std::string& name, bool folder) {
    const std::string start = ".strahlen-";
    if (name.compare(0, start.size(), start) != 0)
        return 0;
    std::size_t at = start.size();
    long pid = 0;
    const std::size_t digits = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - digits < 9)
        pid = pid * 10 + (name[at++] - '0');
    if (at == digits || at >= name.size() || name[at] != '-')
        return 0;
    const std::string rest = name.substr(at + 1);
    const auto all = [&](std::size_t from, std::size_t to, auto&& ok) {
        for (std::size_t i = from; i < to; ++i)
            if (!ok(rest[i]))
                return false;
        return from < to;
    };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto letterOrDigit = [&](char c) {
        return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const bool shape = folder ? rest.size() == 6 && all(0, 6, letterOrDigit)
                              : rest.size() > 4 && rest.compare(rest.size() - 4, 4, ".tmp") == 0 &&
                                    all(0, rest.size() - 4, digit);
    return shape ? pid : 0;
}

// Whether no process pid runs: only "no such process" says so; a process of
// another user (EPERM), or a system that cannot tell (WebAssembly), counts as
// running.
bool gone(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The names in the folder that fd is open on, without "." and "..".
std::vector<std::string> entriesOf(int fd) {
    std::vector<std::string> names;
    const int own = ::dup(fd); // closedir closes its descriptor
    DIR* d = own >= 0 ? ::fdopendir(own) : nullptr;
    if (d == nullptr) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(d);
    return names;
}

bool ours(int fd, const std::string& name, mode_t type) {
    struct stat st {};
    return ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid();
}

void removeLeftoverFolder(int parent, const std::string& name) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
        for (const std::string& entry : entriesOf(fd))
            if (ours(fd, entry, S_IFREG))
                ::unlinkat(fd, entry.c_str(), 0);
    ::close(fd);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR); // only if it is empty now
}

} // namespace

std::string temporaryPrefix() {
    return ".strahlen-" + std::to_string(static_cast<long>(::getpid())) + "-";
}

void removeLeftovers(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    for (const std::string& name : entriesOf(fd)) {
        if (const long pid = leftoverPid(name, false); pid > 0 && ours(fd, name, S_IFREG)) {
            if (gone(pid))
                ::unlinkat(fd, name.c_str(), 0);
        } else if (const long pid = leftoverPid(name, true); pid > 0 && ours(fd, name, S_IFDIR)) {
            if (gone(pid))
                removeLeftoverFolder(fd, name);
        }
    }
    ::close(fd);
}

} // namespace strahlen
