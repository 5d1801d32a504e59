#ifndef PELKONV_UI_VCL_PROGRAM_TITLE_H_
#define PELKONV_UI_VCL_PROGRAM_TITLE_H_

#include <string>

// The program's title for the executable at Path (UTF-8): the file name
// without its folder, as the platform's paths separate them, cut at its
// first ".", the first character unchanged and the rest in lower case
// ("/usr/bin/PELKONV.bin" gives "Pelkonv").
std::string ProgramTitle(const std::string& Path);

#endif  // PELKONV_UI_VCL_PROGRAM_TITLE_H_
