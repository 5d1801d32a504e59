#include <cerrno>

#include "conversion/durable/error_texts.h"

namespace pelkonv {

namespace {

constexpr TErrorText kErrorTexts[] = {
    {ENOENT, "File not found"},
    {ENAMETOOLONG, "Invalid filename"},
    {ENOTDIR, "Invalid filename"},
    {EINVAL, "Invalid filename"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files"},
    {EACCES, "File access denied"},
    {EPERM, "File access denied"},
    {EROFS, "File access denied"},
    {ENOSPC, "Disk full"},
    {EDQUOT, "Disk full"},
    {ENOMEM, "Out of memory"},
};

}  // namespace

std::span<const TErrorText> PlatformErrorTexts() { return kErrorTexts; }

const int kOutOfMemoryError = ENOMEM;

}  // namespace pelkonv
