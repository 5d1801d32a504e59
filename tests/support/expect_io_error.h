#ifndef PELKONV_TESTS_SUPPORT_EXPECT_IO_ERROR_H_
#define PELKONV_TESTS_SUPPORT_EXPECT_IO_ERROR_H_

#include <functional>
#include <string_view>

#include "conversion/durable/io_error.h"

// Runs fn, which must throw a TIoError whose text is text; gives the error
// for further checks of its number and path (one with the number -1 when
// none was thrown, the test having failed already).
pelkonv::TIoError ExpectIoError(const std::function<void()>& fn,
                                std::string_view text);

#endif  // PELKONV_TESTS_SUPPORT_EXPECT_IO_ERROR_H_
