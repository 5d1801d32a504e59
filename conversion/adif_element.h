#ifndef PELKONV_CONVERSION_ADIF_ELEMENT_H_
#define PELKONV_CONVERSION_ADIF_ELEMENT_H_

#include <string>
#include <string_view>

// Sets element to the ADIF element "<" + field + ":" + length + ">" + value,
// the length being the byte length of value.
void AssignElement(std::string& element, std::string_view field,
                   std::string_view value);

// Appends the ADIF element for field and value.
void AppendElement(std::string& out, std::string_view field,
                   std::string_view value);

#endif  // PELKONV_CONVERSION_ADIF_ELEMENT_H_
