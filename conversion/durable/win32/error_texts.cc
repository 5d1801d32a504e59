#include <windows.h>

#include "conversion/durable/error_texts.h"

namespace pelkonv {

namespace {

// A sharing violation (32) is among the numbers without a text: "I/O error
// 32".
constexpr TErrorText kErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "File not found"},
    {ERROR_PATH_NOT_FOUND, "Invalid filename"},
    {ERROR_INVALID_NAME, "Invalid filename"},
    {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
    {ERROR_ACCESS_DENIED, "File access denied"},
    {ERROR_WRITE_PROTECT, "File access denied"},
    {ERROR_HANDLE_DISK_FULL, "Disk full"},
    {ERROR_DISK_FULL, "Disk full"},
    {ERROR_NOT_ENOUGH_MEMORY, "Out of memory"},
    {ERROR_OUTOFMEMORY, "Out of memory"},
};

}  // namespace

std::span<const TErrorText> PlatformErrorTexts() { return kErrorTexts; }

const int kOutOfMemoryError = ERROR_NOT_ENOUGH_MEMORY;

}  // namespace pelkonv
