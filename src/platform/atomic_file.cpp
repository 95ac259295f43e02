#include "atomic_file.h"

#include "error_text.h"
#include "fd_output.h"
#include "path_check.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace strahlen {

namespace {

// What a file that is not a regular one is, for the refusal.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "ein Ordner";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "ein Gerät";
    if (S_ISFIFO(mode))
        return "eine benannte Pipe";
    if (S_ISSOCK(mode))
        return "ein Socket";
    return "keine gewöhnliche Datei";
}

[[noreturn]] void refuse(const std::string& target, mode_t mode) {
    if (S_ISDIR(mode))
        throw FileError(quoted(target) + " ist ein Ordner, keine Datei");
    throw FileError(quoted(target) + " ist " + kindOf(mode) +
                    "; geschrieben werden nur gewöhnliche Dateien");
}

// A new name: its folder must exist and be a folder.
void checkFolder(const std::string& target, int lstatError) {
    checkFolderOf(target);
    if (lstatError != ENOENT)
        cannotWrite(target, lstatError);
}

} // namespace

AtomicFile::AtomicFile(const std::string& target) : target_(target), resolved_(target) {
    if (target.empty())
        throw FileError("Kein Dateiname angegeben");
    // A name in /dev or /proc stands for something else (a terminal, another
    // program's file), wherever it leads.
    if (target.rfind("/dev/", 0) == 0)
        throw FileError(quoted(target) +
                        " liegt in /dev, bei den Geräten; geschrieben werden nur gewöhnliche "
                        "Dateien");
    refuseKernelFileSystem(target, folderOf(target));
    struct stat st {};
    bool exists = ::lstat(target.c_str(), &st) == 0;
    if (!exists) {
        checkFolder(target, errno);
    } else if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(target.c_str(), nullptr);
        if (real == nullptr) {
            if (errno == ENOENT)
                throw FileError(quoted(target) + " ist ein Verweis auf etwas, das es nicht gibt");
            cannotWrite(target, errno);
        }
        resolved_ = real;
        std::free(real);
        if (::stat(resolved_.c_str(), &st) != 0)
            cannotWrite(target, errno);
    }
    if (exists && !S_ISREG(st.st_mode))
        refuse(target, st.st_mode);
    // A write-protected file was protected on purpose: it is not replaced.
    if (exists &&
        ((st.st_mode & 0222) == 0 || (::access(resolved_.c_str(), W_OK) != 0 && errno == EACCES)))
        throw FileError(quoted(target) +
                        " ist schreibgeschützt und bleibt, wie es ist; ein anderer Name oder "
                        "erst den Schreibschutz aufheben");

    // The target's name may take all of NAME_MAX, so the temporary name is our
    // own short one.
    static std::atomic<unsigned> serial{0};
    const std::string folder = folderOf(resolved_);
    refuseKernelFileSystem(target, folder);
    removeLeftovers(folder);
    const std::string prefix = folder + "/" + temporaryPrefix();
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = prefix + std::to_string(serial++) + ".tmp";
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            temporary_.clear();
            cannotWrite(target, errno);
        }
    }
    if (exists) {
        // The replacement keeps the owner where we may set it (only root may
        // give a file away), and the mode in any case.
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0 && errno != EPERM)
            fail(errno);
        if (::fchmod(fd_, st.st_mode & 07777) != 0)
            fail(errno);
    }
}

AtomicFile::~AtomicFile() {
    if (!committed_)
        discard();
}

void AtomicFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFile::fail(int error) {
    discard();
    cannotWrite(target_, error);
}

bool AtomicFile::write(const char* data, std::size_t size) {
    if (error_ == 0)
        error_ = writeAll(fd_, data, size);
    return error_ == 0;
}

void AtomicFile::commit() {
    if (committed_ || fd_ < 0)
        throw FileError(quoted(target_) + " ist schon geschrieben");
    if (error_ != 0)
        fail(error_);
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
    // Whatever took the target's place meanwhile must not be a special file
    // either: rename would only replace its name, but it was not asked for.
    struct stat st {};
    if (::lstat(resolved_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        discard();
        refuse(target_, st.st_mode);
    }
    if (::rename(temporary_.c_str(), resolved_.c_str()) != 0)
        fail(errno);
    temporary_.clear();
    committed_ = true;
    // The rename itself reaches the disk with the folder; a folder that cannot
    // be synced leaves a complete file all the same.
    syncFolder(folderOf(resolved_));
}

} // namespace strahlen
