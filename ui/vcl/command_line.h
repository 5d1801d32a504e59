#ifndef PELKONV_UI_VCL_COMMAND_LINE_H_
#define PELKONV_UI_VCL_COMMAND_LINE_H_

#include <string>

// The program's command line, in UTF-8.

// How many arguments follow the program's name.
int ParamCount();
// Argument Index, 1 to ParamCount(); 0 is the executable's full path, and
// any other index an empty text.
std::string ParamStr(int Index);

#endif  // PELKONV_UI_VCL_COMMAND_LINE_H_
