#ifndef PELKONV_TESTS_SUPPORT_ADX_CHECK_H_
#define PELKONV_TESTS_SUPPORT_ADX_CHECK_H_

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/adif_check.h"

// What reading an ADX file as an XML parser does found.
struct TAdxCheck {
  bool Ok = false;
  std::string Error;                 // what is wrong, when not Ok
  std::vector<TAdifFields> Records;  // ADX/RECORDS/RECORD, names in lower
                                     // case, texts with their escapes undone
};

// Checks that adx is well-formed XML 1.0 in UTF-8 (declaration, one root
// element, elements without attributes, comments, character and entity
// references, only the characters XML allows) whose root is ADX, and reads
// its records.
TAdxCheck CheckAdx(std::string_view adx);

#endif  // PELKONV_TESTS_SUPPORT_ADX_CHECK_H_
