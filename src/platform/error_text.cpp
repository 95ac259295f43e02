#include "error_text.h"

#include <cerrno>
#include <cstring>

namespace strahlen {

std::string errorText(int error) {
    switch (error) {
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "das Speicherkontingent ist erschöpft";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOENT:
        return "einen Ordner auf dem Weg dorthin gibt es nicht";
    case ENOTDIR:
        return "ein Teil des Pfads ist kein Ordner";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case EFBIG:
        return "die Datei wird zu groß";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case EISDIR:
        return "das ist ein Ordner";
    case ELOOP:
        return "zu viele Verweise hintereinander";
    case EIO:
        return "Ein-/Ausgabefehler des Geräts";
    case EPIPE:
        return "der Empfänger hat die Verbindung geschlossen";
    case EBADF: // here only a standard output that was closed, or opened for reading
        return "die Standardausgabe ist geschlossen oder nur zum Lesen geöffnet";
    case EXDEV:
        return "Ziel und Zwischendatei liegen auf verschiedenen Dateisystemen";
    default:
        break;
    }
    // strerror would answer in the C library's English.
#if defined(__GLIBC__)
    const char* name = strerrorname_np(error);
#else
    const char* name = nullptr; // a C library without the names (Emscripten's)
#endif
    return std::string("Systemfehler ") + (name != nullptr ? name : std::to_string(error));
}

std::string notWritten(const std::string& what, int error) {
    return what + " ließ sich nicht schreiben" + (error != 0 ? ": " + errorText(error) : "");
}

} // namespace strahlen
