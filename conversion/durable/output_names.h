#ifndef PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_
#define PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_

#include <filesystem>
#include <string>

namespace pelkonv {

// The outputs of an export, beside it in its folder: the ADIF file, its
// name with the extension replaced by ".adi" (eksport.txt gives eksport.adi,
// eksport gives eksport.adi); the ADX file, likewise with ".adx"; and the
// QSL-manager list "qsl_manager.txt".
std::string AdifNameFor(const std::string& exportName);
std::string AdxNameFor(const std::string& exportName);
std::string ManagerListName();

// The same as paths beside the export's path.
std::filesystem::path AdifPathFor(const std::filesystem::path& source);
std::filesystem::path AdxPathFor(const std::filesystem::path& source);
std::filesystem::path ManagerListPathFor(const std::filesystem::path& source);

// Whether writing output would replace the source itself: the same path, or
// another name of the same file.
bool IsSameFile(const std::filesystem::path& output,
                const std::filesystem::path& source);

// Whether name is a plain file name, one entry of a folder, as the
// platform has them: not empty, not "." or "..", without "/" or NUL; on
// Windows without "\" or any colon either (a colon names a drive or a
// file's stream there).
bool IsPlainFileName(const std::string& name);

// Whether two file names in one folder name the same entry where letter
// case is ignored (FAT, exFAT, NTFS): equal but for the case of ASCII
// letters, which is all that an output's name and its export's can differ
// in.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// Whether name is one of the outputs that an export named exportName can
// have, and not the export itself in any letter case.
bool IsOutputOf(const std::string& name, const std::string& exportName);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_OUTPUT_NAMES_H_
