#include "atomic_folder.h"

#include "path_check.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strahlen {

namespace {

// rename that never replaces: a folder that appeared meanwhile stays.
int renameNew(const std::string& from, const std::string& to) {
#if defined(__GLIBC__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // A file system or C library without the flag (Emscripten's): check, then
    // rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

AtomicFolder::AtomicFolder(const std::string& target) : target_(target) {
    std::string name = target;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (name.empty())
        throw FileError("Kein Ordnername angegeben");
    target_ = name;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0)
        throw FileError(
            quoted(name) +
            (S_ISDIR(st.st_mode) ? " ist ein Ordner, den es schon gibt" : " gibt es schon") +
            "; geschrieben wird nur in einen neuen Ordner");
    checkFolderOf(name);
    refuseKernelFileSystem(name, folderOf(name));
    // Named with the PID, so that a later run can tell a killed one's folder.
    removeLeftovers(folderOf(name));
    std::string pattern = folderOf(name) + "/" + temporaryPrefix() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        cannotWrite(name, errno);
    temporary_ = pattern;
    // mkdtemp keeps the folder private; the finished one gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary_.c_str(), 0777 & ~mask);
}

AtomicFolder::~AtomicFolder() {
    if (!committed_)
        discard();
}

void AtomicFolder::discard() {
    for (const std::string& f : files_)
        ::unlink((temporary_ + "/" + f).c_str());
    files_.clear();
    if (!temporary_.empty())
        ::rmdir(temporary_.c_str());
    temporary_.clear();
}

void AtomicFolder::add(const std::string& name, const char* data, std::size_t size) {
    try {
        AtomicFile file(temporary_ + "/" + name);
        file.write(data, size);
        file.commit(); // reports a failed write
    } catch (const FileError& e) {
        // The message names the temporary folder; the user knows the target.
        const std::string why = e.what();
        const std::size_t colon = why.rfind(": ");
        discard();
        throw FileError(quoted(target_ + "/" + name) + " ließ sich nicht schreiben" +
                        (colon == std::string::npos ? std::string() : why.substr(colon)));
    }
    files_.push_back(name);
}

void AtomicFolder::commit() {
    int error = syncFolder(temporary_);
    if (error == 0)
        error = renameNew(temporary_, target_);
    if (error != 0) {
        discard();
        if (error == EEXIST || error == ENOTEMPTY)
            throw FileError(
                quoted(target_) +
                " ist inzwischen entstanden; geschrieben wird nur in einen neuen Ordner");
        cannotWrite(target_, error);
    }
    committed_ = true;
    syncFolder(folderOf(target_));
}

} // namespace strahlen
