/*
 * Pairs Windows error numbers with an English and a Polish message. Several numbers may share a
 * text, as both disk-full errors do, while the Polish one can tell apart what the English does
 * not.
 */
#include <windows.h>

#include "conversion/durable/error_texts.h"

namespace pelkonv {

namespace {

// A sharing violation (32) is among the numbers without a text: "I/O error
// 32".
constexpr TErrorText kErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "File not found", "nie istnieje"},
    {ERROR_PATH_NOT_FOUND, "Invalid filename", "folder nie istnieje"},
    {ERROR_INVALID_NAME, "Invalid filename", "nieprawidłowa nazwa"},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many open files",
     "zbyt wiele otwartych plików"},
    {ERROR_ACCESS_DENIED, "File access denied", "brak dostępu"},
    {ERROR_WRITE_PROTECT, "File access denied",
     "nośnik jest chroniony przed zapisem"},
    {ERROR_HANDLE_DISK_FULL, "Disk full", "brak miejsca na dysku"},
    {ERROR_DISK_FULL, "Disk full", "brak miejsca na dysku"},
    {ERROR_NOT_ENOUGH_MEMORY, "Out of memory", "brak pamięci"},
    {ERROR_OUTOFMEMORY, "Out of memory", "brak pamięci"},
};

}  // namespace

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const TErrorText> PlatformErrorTexts() { return kErrorTexts; }

// This number has its own row in the table above.
const int kOutOfMemoryError = ERROR_NOT_ENOUGH_MEMORY;

}  // namespace pelkonv
