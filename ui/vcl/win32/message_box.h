#ifndef PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_
#define PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_

#include <string>

// The system's message box with the icon of Flags (MB_ICONSTOP,
// MB_ICONINFORMATION), Text and one OK button, owned by the main form and
// modal to the whole program. Returns when it is closed.
void ShowMessageBox(const std::string& Text, const std::string& Caption,
                    int Flags);

// Text with every line end (CR LF, LF CR, CR, LF) made one CR LF, the line
// break the system's box draws as one.
std::string WindowsLineBreaks(const std::string& Text);

#endif  // PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_
