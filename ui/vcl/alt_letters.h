#ifndef PELKONV_UI_VCL_ALT_LETTERS_H_
#define PELKONV_UI_VCL_ALT_LETTERS_H_

#include <string>
#include <vector>

// "&Zapisz" as "Zapisz": a caption without the "&" that marks its Alt
// letter.
std::string WithoutAltMark(const std::string& caption);

// "Użyj DD-MM-RR   Zapisz   Anuluj": buttons' captions without their marks,
// three spaces apart, as a box copied to the clipboard lists them.
std::string ButtonRow(const std::vector<std::string>& captions);

#endif  // PELKONV_UI_VCL_ALT_LETTERS_H_
