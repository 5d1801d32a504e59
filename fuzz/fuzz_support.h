#ifndef PELKONV_FUZZ_FUZZ_SUPPORT_H_
#define PELKONV_FUZZ_FUZZ_SUPPORT_H_

// What the fuzz targets share.

#include <filesystem>
#include <string>

// Says what went wrong on standard error and aborts, which libFuzzer takes
// for a finding.
[[noreturn]] void Fail(const std::string& what);

// The whole content of a file, or nothing when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A temporary folder of the process's own, made at the first call.
const std::filesystem::path& FuzzFolder();

// The same folder, emptied by every call.
const std::filesystem::path& EmptyFolder();

#endif  // PELKONV_FUZZ_FUZZ_SUPPORT_H_
