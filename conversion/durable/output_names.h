#ifndef PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_
#define PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_

#include <filesystem>

namespace pelkonv {

// The ADIF file of an export: the export's path with the extension of its
// file name replaced by ".adi" (eksport.txt gives eksport.adi, eksport gives
// eksport.adi), so it lands beside the export.
std::filesystem::path AdifPathFor(const std::filesystem::path& source);

// The ADX file of an export, beside its ADIF file: eksport.txt gives
// eksport.adx.
std::filesystem::path AdxPathFor(const std::filesystem::path& source);

// The QSL-manager list "qsl_manager.txt" in the export's folder.
std::filesystem::path ManagerListPathFor(const std::filesystem::path& source);

// Whether writing output would replace the source itself: the same path, or
// another name of the same file.
bool IsSameFile(const std::filesystem::path& output,
                const std::filesystem::path& source);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_
