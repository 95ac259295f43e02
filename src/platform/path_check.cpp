#include "path_check.h"

#include "atomic_file.h"
#include "error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

namespace strahlen {

std::string quoted(const std::string& name) {
    return "„" + name + "“";
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void cannotWrite(const std::string& target, int error) {
    throw FileError(notWritten(quoted(target), error));
}

void checkFolderOf(const std::string& target) {
    const std::string folder = folderOf(target);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT)
            throw FileError("Den Ordner " + quoted(folder) + " gibt es nicht");
        if (errno == ENOTDIR)
            throw FileError("Im Pfad " + quoted(folder) +
                            " steht eine Datei, wo ein Ordner sein müsste");
        cannotWrite(target, errno);
    }
    if (!S_ISDIR(st.st_mode))
        throw FileError(quoted(folder) + " ist kein Ordner");
}

void refuseKernelFileSystem(const std::string& target, const std::string& folder) {
#if defined(__linux__)
    // The magic numbers of linux/magic.h: PROC_SUPER_MAGIC, SYSFS_MAGIC.
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0)
        return; // the writing itself will say what is wrong
    const char* where = fs.f_type == 0x9fa0 ? "/proc" : fs.f_type == 0x62656572 ? "/sys" : nullptr;
    if (where != nullptr)
        throw FileError(quoted(target) + " liegt in " + where +
                        ", einem Dateisystem des Kernels; geschrieben werden nur gewöhnliche "
                        "Dateien");
#else
    (void)target;
    (void)folder;
#endif
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace strahlen
