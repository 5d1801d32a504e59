#ifndef PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_
#define PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_

#include <string>

// The system's message box with the icon of Flags (MB_ICONSTOP,
// MB_ICONINFORMATION), Text and one OK button, owned by the main form and
// modal to the whole program. Returns when it is closed.
void ShowMessageBox(const std::string& Text, const std::string& Caption,
                    int Flags);

#endif  // PELKONV_UI_VCL_WIN32_MESSAGE_BOX_H_
