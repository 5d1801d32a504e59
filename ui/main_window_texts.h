#ifndef PELKONV_UI_MAIN_WINDOW_TEXTS_H_
#define PELKONV_UI_MAIN_WINDOW_TEXTS_H_

// Texts of the main window's boxes that every front end of the window
// shows alike (the desktop's and the web page's).

#include <string>

// The information box ("Info"): its caption and its text, the version
// last.
inline constexpr char kInfoCaption[] = "Informacja o programie";
std::string InfoText();

// The station's call, when it is not one: prefix, the call, suffix.
inline constexpr char kNotACallPrefix[] = "Znak stacji \"";
inline constexpr char kNotACallSuffix[] = "\" nie jest znakiem wywoławczym!";

#endif  // PELKONV_UI_MAIN_WINDOW_TEXTS_H_
