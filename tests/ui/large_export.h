#ifndef PELKONV_TESTS_UI_LARGE_EXPORT_H_
#define PELKONV_TESTS_UI_LARGE_EXPORT_H_

#include <filesystem>

// Appends the records of the export at path (all but its six header lines)
// to it until they stand there copies times, for conversions that last.
void MakeLarge(const std::filesystem::path& path, int copies);

#endif  // PELKONV_TESTS_UI_LARGE_EXPORT_H_
