/*
 * Supplies the POSIX rows that IoErrorText and IoErrorReason search by number.
 */
#include <cerrno>

#include "conversion/durable/error_texts.h"

namespace pelkonv {

namespace {

// Numbers may share a Text and still differ in Reason: EACCES and EROFS both read "File access
// denied", but only EROFS speaks of a read-only file system. A null Text makes IoErrorText fall
// back to the number.
constexpr TErrorText kErrorTexts[] = {
    {ENOENT, "File not found", "nie istnieje"},
    {ENAMETOOLONG, "Invalid filename", "nazwa jest za długa"},
    {ENOTDIR, "Invalid filename", "nie jest folderem"},
    {EINVAL, "Invalid filename", "nieprawidłowa nazwa"},
    {EMFILE, "Too many open files", "zbyt wiele otwartych plików"},
    {ENFILE, "Too many open files", "zbyt wiele otwartych plików"},
    {EACCES, "File access denied", "brak dostępu"},
    {EPERM, "File access denied", "brak dostępu"},
    {EROFS, "File access denied", "system plików jest tylko do odczytu"},
    {ENOSPC, "Disk full", "brak miejsca na dysku"},
    {EDQUOT, "Disk full", "przekroczony przydział miejsca na dysku"},
    {ENOMEM, "Out of memory", "brak pamięci"},
    {EFBIG, nullptr, "plik jest za duży"},
    {EIO, nullptr, "błąd wejścia/wyjścia urządzenia"},
    {EOPNOTSUPP, nullptr, "system plików tego nie obsługuje"},
};

}  // namespace

std::span<const TErrorText> PlatformErrorTexts() { return kErrorTexts; }

// OutOfMemoryText looks this number up, so its row needs a Text.
const int kOutOfMemoryError = ENOMEM;

}  // namespace pelkonv
