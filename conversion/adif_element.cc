/*
 * Builds ADIF elements whose length counts bytes, not characters: the field "name" with the UTF-8
 * value "Żak" becomes "<name:4>Żak".
 */
#include "conversion/adif_element.h"

#include "conversion/byte_text.h"

void AssignElement(std::string& element, std::string_view field,
                   std::string_view value) {
  element.clear();
  AppendElement(element, field, value);
}

void AppendElement(std::string& out, std::string_view field,
                   std::string_view value) {
  out += '<';
  out += field;
  out += ':';
  AppendDecimal(out, value.size());
  out += '>';
  out += value;
}
