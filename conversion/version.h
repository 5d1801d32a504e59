#ifndef PELKONV_CONVERSION_VERSION_H_
#define PELKONV_CONVERSION_VERSION_H_

// The program's version, as the information box and --version show it.
inline constexpr char kPelkonvVersion[] = "3.04";

#endif  // PELKONV_CONVERSION_VERSION_H_
